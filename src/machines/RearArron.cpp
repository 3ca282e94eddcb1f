#include "machines/RearArron.h"

#include "machines/ClampedTurn.h"
#include "machines/CylinderPair.h"
#include "machines/KeyGroup.h"
#include "machines/TwoPositionSlide.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/KeyCode.h"
#include "platform/core/Register.h"

namespace kivrana {

KIVRANA_COMPONENT(RearArron) {
    const std::vector<std::pair<std::string, int>> axes = {{"XAxis", 0}, {"YAxis", 1}, {"ZAxis", 2}};
    type.Enum<RearArron::RotAxis_Arrow1>(axes);
    type.Enum<RearArron::RotAxis_Arrow2>(axes);
    type.Enum<RearArron::RotAxis_Arrow3>(axes);
    type.Enum<RearArron::RotAxis_Arrow4>(axes);
    KV_FIELD(targetA_L);
    KV_FIELD(targetB_R);
    KV_FIELD(speed);
    KV_FIELD(KeyFOR_L);
    KV_FIELD(KeyAB_L);
    KV_FIELD(KeyBAK_L);
    KV_FIELD(forwardPos_L);
    KV_FIELD(rearPos_L);
    KV_FIELD(KeyFOR_R);
    KV_FIELD(KeyAB_R);
    KV_FIELD(KeyBAK_R);
    KV_FIELD(forwardPos_R);
    KV_FIELD(rearPos_R);
    KV_FIELD(arrow0);
    KV_FIELD(KeyFOR_Arrow);
    KV_FIELD(KeyAB_Arrow);
    KV_FIELD(KeyBAK_Arrow);
    KV_FIELD(forwardPos_Arrow);
    KV_FIELD(rearPos_Arrow);
    KV_FIELD(speedRear_Arron);
    KV_FIELD(Arrow1);
    KV_FIELD(KeyFOR_Arrow1);
    KV_FIELD(KeyAB_Arrow1);
    KV_FIELD(KeyBAK_Arrow1);
    KV_FIELD(speedRear_Arrow1);
    KV_FIELD(minValue_Arrow1);
    KV_FIELD(maxValue_Arrow1);
    KV_FIELD(myRotation_Arrow1);
    KV_FIELD(myRotAxis_Arrow1);
    KV_FIELD(Arrow2);
    KV_FIELD(KeyFOR_Arrow2);
    KV_FIELD(KeyAB_Arrow2);
    KV_FIELD(KeyBAK_Arrow2);
    KV_FIELD(speedRear_Arrow2);
    KV_FIELD(minValue_Arrow2);
    KV_FIELD(maxValue_Arrow2);
    KV_FIELD(myRotation_Arrow2);
    KV_FIELD(myRotAxis_Arrow2);
    KV_FIELD(Arrow3);
    KV_FIELD(KeyFOR_Arrow3);
    KV_FIELD(KeyAB_Arrow3);
    KV_FIELD(KeyBAK_Arrow3);
    KV_FIELD(speedRear_Arrow3);
    KV_FIELD(minValue_Arrow3);
    KV_FIELD(maxValue_Arrow3);
    KV_FIELD(myRotation_Arrow3);
    KV_FIELD(myRotAxis_Arrow3);
    KV_FIELD(Arrow4);
    KV_FIELD(KeyFOR_Arrow4);
    KV_FIELD(KeyAB_Arrow4);
    KV_FIELD(KeyBAK_Arrow4);
    KV_FIELD(speedRear_Arrow4);
    KV_FIELD(minValue_Arrow4);
    KV_FIELD(maxValue_Arrow4);
    KV_FIELD(myRotation_Arrow4);
    KV_FIELD(myRotAxis_Arrow4);
    KV_FIELD(arrow5);
    KV_FIELD(KeyFOR_Arrow5);
    KV_FIELD(KeyAB_Arrow5);
    KV_FIELD(KeyBAK_Arrow5);
    KV_FIELD(forwardPos_Arrow5);
    KV_FIELD(rearPos_Arrow5);
    KV_FIELD(speedRear_Arron5);
    KV_FIELD(Piston1F);
    KV_FIELD(Piston2F);
    KV_FIELD(Piston1G);
    KV_FIELD(Piston2G);
    KV_FIELD(Piston1B);
    KV_FIELD(Piston2B);
    KV_FIELD(Piston1D);
    KV_FIELD(Piston2D);
    KV_FIELD(Piston1C);
    KV_FIELD(Piston2C);
    KV_FIELD(Det1D);
    KV_FIELD(Det2D);
    KV_FIELD(Det1C);
    KV_FIELD(Det2C);
    KV_FIELD(audioF);
    KV_FIELD(solkaldir);
    KV_FIELD(solindir);
    KV_FIELD(sagkaldir);
    KV_FIELD(sagindir);
    KV_FIELD(kepceac);
    KV_FIELD(kepcekapat);
    KV_FIELD(kepcesol);
    KV_FIELD(kepcesag);
    KV_FIELD(bombirileri);
    KV_FIELD(bombirgeri);
    KV_FIELD(bomikiileri);
    KV_FIELD(bomikigeri);
    KV_FIELD(bombac);
    KV_FIELD(bombkapat);
    KV_FIELD(arkakovaac);
    KV_FIELD(arkakovakapat);
    KV_OP(arkakaldirbuton);
    KV_OP(arkakaldirbutondur);
    KV_OP(arkaindirbuton);
    KV_OP(arkaindirdurbuton);
    KV_OP(kepcebirac);
    KV_OP(kepcebiracdur);
    KV_OP(kepcekapats);
    KV_OP(kepcekapatdur);
    KV_OP(arkakepcesabitsag);
    KV_OP(arkakepcesabitsagdur);
    KV_OP(arkakepcesabirsol);
    KV_OP(arkakepcesabirsoldur);
    KV_OP(bombirileriac);
    KV_OP(bombirileriacdur);
    KV_OP(bombirgeriac);
    KV_OP(bombirgeriacdur);
    KV_OP(bomikiileriac);
    KV_OP(bomikiileriacdur);
    KV_OP(bomikigeriac);
    KV_OP(bomikigeriacdur);
    KV_OP(bomkokac);
    KV_OP(bombacdur);
    KV_OP(bomkokkapat);
    KV_OP(bombkokkapatdur);
    KV_OP(arkabomacs);
    KV_OP(arkabomacdur);
    KV_OP(arkabomkapat);
    KV_OP(arkabomkapatdur);
    KV_OP(RearliftupL);
    KV_OP(RearliftdowenL);
    KV_OP(RearliftupR);
    KV_OP(RearliftdowenR);
    KV_OP(Arrow0up);
    KV_OP(Arrow0dowen);
    KV_OP(Arrow1up);
    KV_OP(Arrow1dowen);
    KV_OP(Arrow2up);
    KV_OP(Arrow2dowen);
    KV_OP(Arrow3up);
    KV_OP(Arrow3dowen);
    KV_OP(Arrow4up);
    KV_OP(Arrow4dowen);
    KV_OP(Arrow5up);
    KV_OP(Arrow5dowen);
}

void RearArron::Start() {
    audioF = GetGameObject()->GetComponent<AudioSource>();
    Transform* turned[] = {Arrow1.Get(), Arrow2.Get(), Arrow3.Get(), Arrow4.Get()};
    Vector3* angles[] = {&myRotation_Arrow1, &myRotation_Arrow2, &myRotation_Arrow3, &myRotation_Arrow4};
    for (int i = 0; i < 4; ++i) {
        if (turned[i]) {
            *angles[i] = turned[i]->LocalEulerAngles();
        }
    }
}

void RearArron::RearliftupL() {
    SlideTowards(targetA_L.Get(), forwardPos_L, speed * Time::DeltaTime());
}
void RearArron::RearliftdowenL() {
    SlideTowards(targetA_L.Get(), rearPos_L, speed * Time::DeltaTime());
}
void RearArron::RearliftupR() {
    SlideTowards(targetB_R.Get(), forwardPos_R, speed * Time::DeltaTime());
}
void RearArron::RearliftdowenR() {
    SlideTowards(targetB_R.Get(), rearPos_R, speed * Time::DeltaTime());
}
void RearArron::Arrow0up() {
    SlideTowards(arrow0.Get(), forwardPos_Arrow, speedRear_Arron * Time::DeltaTime());
}
void RearArron::Arrow0dowen() {
    SlideTowards(arrow0.Get(), rearPos_Arrow, speedRear_Arron * Time::DeltaTime());
}
void RearArron::Arrow5up() {
    SlideTowards(arrow5.Get(), forwardPos_Arrow5, speedRear_Arron5 * Time::DeltaTime());
}
void RearArron::Arrow5dowen() {
    SlideTowards(arrow5.Get(), rearPos_Arrow5, speedRear_Arron5 * Time::DeltaTime());
}
void RearArron::Arrow1up() {
    ClampedTurn(myRotation_Arrow1, int32_t(myRotAxis_Arrow1), speedRear_Arrow1 * Time::DeltaTime(),
                minValue_Arrow1, maxValue_Arrow1, Arrow1.Get());
}
void RearArron::Arrow1dowen() {
    ClampedTurn(myRotation_Arrow1, int32_t(myRotAxis_Arrow1), -speedRear_Arrow1 * Time::DeltaTime(),
                minValue_Arrow1, maxValue_Arrow1, Arrow1.Get());
}
void RearArron::Arrow2up() {
    ClampedTurn(myRotation_Arrow2, int32_t(myRotAxis_Arrow2), speedRear_Arrow2 * Time::DeltaTime(),
                minValue_Arrow2, maxValue_Arrow2, Arrow2.Get());
}
void RearArron::Arrow2dowen() {
    ClampedTurn(myRotation_Arrow2, int32_t(myRotAxis_Arrow2), -speedRear_Arrow2 * Time::DeltaTime(),
                minValue_Arrow2, maxValue_Arrow2, Arrow2.Get());
}
void RearArron::Arrow3up() {
    ClampedTurn(myRotation_Arrow3, int32_t(myRotAxis_Arrow3), speedRear_Arrow3 * Time::DeltaTime(),
                minValue_Arrow3, maxValue_Arrow3, Arrow3.Get());
}
void RearArron::Arrow3dowen() {
    ClampedTurn(myRotation_Arrow3, int32_t(myRotAxis_Arrow3), -speedRear_Arrow3 * Time::DeltaTime(),
                minValue_Arrow3, maxValue_Arrow3, Arrow3.Get());
}
void RearArron::Arrow4up() {
    ClampedTurn(myRotation_Arrow4, int32_t(myRotAxis_Arrow4), speedRear_Arrow4 * Time::DeltaTime(),
                minValue_Arrow4, maxValue_Arrow4, Arrow4.Get());
}
void RearArron::Arrow4dowen() {
    ClampedTurn(myRotation_Arrow4, int32_t(myRotAxis_Arrow4), -speedRear_Arrow4 * Time::DeltaTime(),
                minValue_Arrow4, maxValue_Arrow4, Arrow4.Get());
}

// Hold-button moves leave the pitch alone.
void RearArron::HoldButtonSteps() {
    struct Hold {
        bool flag;
        void (RearArron::*move)();
    };
    const Hold holds[] = {
        {solindir, &RearArron::RearliftdowenL}, {solkaldir, &RearArron::RearliftupL},
        {sagindir, &RearArron::RearliftdowenR}, {sagkaldir, &RearArron::RearliftupR},
        {kepceac, &RearArron::Arrow1up},        {kepcekapat, &RearArron::Arrow1dowen},
        {kepcesol, &RearArron::Arrow0up},       {kepcesag, &RearArron::Arrow0dowen},
        {bombirileri, &RearArron::Arrow2up},    {bombirgeri, &RearArron::Arrow2dowen},
        {bomikiileri, &RearArron::Arrow3up},    {bomikigeri, &RearArron::Arrow3dowen},
        {bombac, &RearArron::Arrow2up},         {bombkapat, &RearArron::Arrow2dowen},
        {arkakovaac, &RearArron::Arrow4up},     {arkakovakapat, &RearArron::Arrow4dowen},
    };
    for (const Hold& h : holds) {
        if (h.flag) {
            (this->*h.move)();
        }
    }
}

void RearArron::KeyGroups() {
    AudioSource* sound = audioF.Get();
    // Only the left lift part's forward keys restart the sound, every frame they are held.
    if (KeyCheck(KeyAB_L, KeyFOR_L, sound, [this] { RearliftupL(); }) && sound) {
        sound->Play();
    }
    KeyCheck(KeyAB_L, KeyBAK_L, sound, [this] { RearliftdowenL(); });
    struct Group {
        KeyCode selector, forward, back;
        void (RearArron::*up)();
        void (RearArron::*down)();
    };
    const Group groups[] = {
        {KeyAB_R, KeyFOR_R, KeyBAK_R, &RearArron::RearliftupR, &RearArron::RearliftdowenR},
        {KeyAB_Arrow, KeyFOR_Arrow, KeyBAK_Arrow, &RearArron::Arrow0up, &RearArron::Arrow0dowen},
        {KeyAB_Arrow1, KeyFOR_Arrow1, KeyBAK_Arrow1, &RearArron::Arrow1up, &RearArron::Arrow1dowen},
        {KeyAB_Arrow2, KeyFOR_Arrow2, KeyBAK_Arrow2, &RearArron::Arrow2up, &RearArron::Arrow2dowen},
        {KeyAB_Arrow3, KeyFOR_Arrow3, KeyBAK_Arrow3, &RearArron::Arrow3up, &RearArron::Arrow3dowen},
        {KeyAB_Arrow4, KeyFOR_Arrow4, KeyBAK_Arrow4, &RearArron::Arrow4up, &RearArron::Arrow4dowen},
        {KeyAB_Arrow5, KeyFOR_Arrow5, KeyBAK_Arrow5, &RearArron::Arrow5up, &RearArron::Arrow5dowen},
    };
    for (const Group& g : groups) {
        KeyCheck(g.selector, g.forward, sound, [this, &g] { (this->*g.up)(); });
        KeyCheck(g.selector, g.back, sound, [this, &g] { (this->*g.down)(); });
    }
}

void RearArron::FrameStep() {
    HoldButtonSteps();
    KeyGroups();
}

void RearArron::LateStep() {
    AlignCylinderPair(Piston1F.Get(), Piston2F.Get());
    AlignCylinderPair(Piston1G.Get(), Piston2G.Get());
    AlignCylinderPair(Piston1B.Get(), Piston2B.Get());
    AlignCylinderPair(Piston1C.Get(), Piston2C.Get());
    AlignCylinderPair(Piston1D.Get(), Piston2D.Get());
    AlignCylinderPair(Det1D.Get(), Det2D.Get());
    AlignCylinderPair(Det1C.Get(), Det2C.Get());
}

} // namespace kivrana
