#pragma once

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/KeyCode.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

#include <cstdint>

namespace kivrana {

// The rear digging arm: two rear lift parts and two sliding members (two-position slides), four
// turned members (clamped turns), by hold buttons and keyboard groups. Its own sound source is the
// one whose pitch every loader part raises while it moves. Degrees, local units, per second.
class RearArron : public Component {
public:
    enum class RotAxis_Arrow1 : int32_t { XAxis = 0, YAxis = 1, ZAxis = 2 };
    enum class RotAxis_Arrow2 : int32_t { XAxis = 0, YAxis = 1, ZAxis = 2 };
    enum class RotAxis_Arrow3 : int32_t { XAxis = 0, YAxis = 1, ZAxis = 2 };
    enum class RotAxis_Arrow4 : int32_t { XAxis = 0, YAxis = 1, ZAxis = 2 };

    Ref<Transform> targetA_L;
    Ref<Transform> targetB_R;
    float speed = 0;
    KeyCode KeyFOR_L = KeyCode::None, KeyAB_L = KeyCode::None, KeyBAK_L = KeyCode::None;
    Vector3 forwardPos_L;
    Vector3 rearPos_L;
    KeyCode KeyFOR_R = KeyCode::None, KeyAB_R = KeyCode::None, KeyBAK_R = KeyCode::None;
    Vector3 forwardPos_R;
    Vector3 rearPos_R;

    Ref<Transform> arrow0;
    KeyCode KeyFOR_Arrow = KeyCode::None, KeyAB_Arrow = KeyCode::None, KeyBAK_Arrow = KeyCode::None;
    Vector3 forwardPos_Arrow, rearPos_Arrow;
    float speedRear_Arron = 0;

    Ref<Transform> Arrow1;
    KeyCode KeyFOR_Arrow1 = KeyCode::None, KeyAB_Arrow1 = KeyCode::None, KeyBAK_Arrow1 = KeyCode::None;
    float speedRear_Arrow1 = 0;
    float minValue_Arrow1 = 0, maxValue_Arrow1 = 0;
    Vector3 myRotation_Arrow1;
    RotAxis_Arrow1 myRotAxis_Arrow1 = RotAxis_Arrow1::XAxis;

    Ref<Transform> Arrow2;
    KeyCode KeyFOR_Arrow2 = KeyCode::None, KeyAB_Arrow2 = KeyCode::None, KeyBAK_Arrow2 = KeyCode::None;
    float speedRear_Arrow2 = 0;
    float minValue_Arrow2 = 0, maxValue_Arrow2 = 0;
    Vector3 myRotation_Arrow2;
    RotAxis_Arrow2 myRotAxis_Arrow2 = RotAxis_Arrow2::XAxis;

    Ref<Transform> Arrow3;
    KeyCode KeyFOR_Arrow3 = KeyCode::None, KeyAB_Arrow3 = KeyCode::None, KeyBAK_Arrow3 = KeyCode::None;
    float speedRear_Arrow3 = 0;
    float minValue_Arrow3 = 0, maxValue_Arrow3 = 0;
    Vector3 myRotation_Arrow3;
    RotAxis_Arrow3 myRotAxis_Arrow3 = RotAxis_Arrow3::XAxis;

    Ref<Transform> Arrow4;
    KeyCode KeyFOR_Arrow4 = KeyCode::None, KeyAB_Arrow4 = KeyCode::None, KeyBAK_Arrow4 = KeyCode::None;
    float speedRear_Arrow4 = 0;
    float minValue_Arrow4 = 0, maxValue_Arrow4 = 0;
    Vector3 myRotation_Arrow4;
    RotAxis_Arrow4 myRotAxis_Arrow4 = RotAxis_Arrow4::XAxis;

    Ref<Transform> arrow5;
    KeyCode KeyFOR_Arrow5 = KeyCode::None, KeyAB_Arrow5 = KeyCode::None, KeyBAK_Arrow5 = KeyCode::None;
    Vector3 forwardPos_Arrow5, rearPos_Arrow5;
    float speedRear_Arron5 = 0;

    Ref<Transform> Piston1F, Piston2F, Piston1G, Piston2G, Piston1B, Piston2B, Piston1D, Piston2D, Piston1C,
        Piston2C;
    Ref<Transform> Det1D, Det2D, Det1C, Det2C;
    Ref<AudioSource> audioF;

    bool solkaldir = false, solindir = false, sagkaldir = false, sagindir = false;
    bool kepceac = false, kepcekapat = false;
    bool kepcesol = false, kepcesag = false;
    bool bombirileri = false, bombirgeri = false;
    bool bomikiileri = false, bomikigeri = false;
    bool bombac = false, bombkapat = false;
    bool arkakovaac = false, arkakovakapat = false;

    void Start() override;
    void FrameStep() override;
    void LateStep() override;

    void arkakaldirbuton() { sagkaldir = solkaldir = true; }
    void arkakaldirbutondur() { sagkaldir = solkaldir = false; }
    void arkaindirbuton() { solindir = sagindir = true; }
    void arkaindirdurbuton() { solindir = sagindir = false; }
    void kepcebirac() { kepceac = true; }
    void kepcebiracdur() { kepceac = false; }
    void kepcekapats() { kepcekapat = true; }
    void kepcekapatdur() { kepcekapat = false; }
    void arkakepcesabitsag() { kepcesag = true; }
    void arkakepcesabitsagdur() { kepcesag = false; }
    void arkakepcesabirsol() { kepcesol = true; }
    void arkakepcesabirsoldur() { kepcesol = false; }
    void bombirileriac() { bombirileri = true; }
    void bombirileriacdur() { bombirileri = false; }
    void bombirgeriac() { bombirgeri = true; }
    void bombirgeriacdur() { bombirgeri = false; }
    void bomikiileriac() { bomikiileri = true; }
    void bomikiileriacdur() { bomikiileri = false; }
    void bomikigeriac() { bomikigeri = true; }
    void bomikigeriacdur() { bomikigeri = false; }
    void bomkokac() { bombac = true; }
    void bombacdur() { bombac = false; }
    void bomkokkapat() { bombkapat = true; }
    void bombkokkapatdur() { bombkapat = false; }
    void arkabomacs() { arkakovaac = true; }
    void arkabomacdur() { arkakovaac = false; }
    void arkabomkapat() { arkakovakapat = true; }
    void arkabomkapatdur() { arkakovakapat = false; }

    void RearliftupL();
    void RearliftdowenL();
    void RearliftupR();
    void RearliftdowenR();
    void Arrow0up();
    void Arrow0dowen();
    void Arrow1up();
    void Arrow1dowen();
    void Arrow2up();
    void Arrow2dowen();
    void Arrow3up();
    void Arrow3dowen();
    void Arrow4up();
    void Arrow4dowen();
    void Arrow5up();
    void Arrow5dowen();

private:
    void HoldButtonSteps();
    void KeyGroups();
};

// The rear arm's sound that the other loader parts re-pitch; null when the arm or its source is gone.
inline AudioSource* RearArronSound(const Ref<RearArron>& rear) {
    RearArron* r = rear.Get();
    return r ? r->audioF.Get() : nullptr;
}

} // namespace kivrana
