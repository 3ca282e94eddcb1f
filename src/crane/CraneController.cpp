#include "crane/CraneController.h"

#include "crane/CarControllerCrane.h"
#include "crane/HookCrane.h"
#include "crane/InfoPanelCrane.h"
#include "crane/ONOFFTruckCrane.h"
#include "machines/CylinderPair.h"
#include "machines/TwoPositionSlide.h"
#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/Register.h"
#include "platform/physics/ConfigurableJoint.h"
#include "platform/physics/ConstantForce.h"

namespace kivrana {

void CraneController::Start() {
    if (arrow0) {
        myRotationArrow0 = arrow0->LocalEulerAngles();
    }
}

void CraneController::SoundPitchCraneON() {
    CarControllerCrane* drive = carControllerCraneScript.Get();
    if (drive && drive->audioSourceCar) {
        float& pitch = drive->audioSourceCar->pitch;
        pitch = Mathf::Lerp(pitch, 1.89f, Time::DeltaTime() * 0.8f);
    }
}

// Slewing.

void CraneController::kabinsagcalistir() {
    const float dt = Time::DeltaTime();
    if (rotationCrane) {
        rotationCrane->Rotate(Vector3::Up(), speedRotationCrane * dt, Space::World);
    }
    SoundPitchCraneON();
    if (InfoPanelCrane* panel = InfoPanelCraneScript.Get()) {
        panel->rotZ -= panel->speesRotation * dt;
        panel->IndicatorCraneRot();
    }
}

void CraneController::kabinsolcalistir() {
    const float dt = Time::DeltaTime();
    if (rotationCrane) {
        rotationCrane->Rotate(Vector3::Up(), -speedRotationCrane * dt, Space::World);
    }
    SoundPitchCraneON();
    if (InfoPanelCrane* panel = InfoPanelCraneScript.Get()) {
        panel->rotZ += panel->speesRotation * dt;
        panel->IndicatorCraneRot();
    }
}

// Luffing.

void CraneController::Luff(float delta) {
    myRotationArrow0.x = Mathf::Clamp(myRotationArrow0.x + delta, minValueArrow0, maxValueArrow0);
    if (arrow0) {
        arrow0->SetLocalEulerAngles(myRotationArrow0);
    }
}

void CraneController::Arron0UP() {
    Luff(speedArrow0 * Time::DeltaTime());
}

void CraneController::Arron0DOWN() {
    Luff(-speedArrow0 * Time::DeltaTime());
}

void CraneController::PanelBoomAngle(float sign) {
    InfoPanelCrane* panel = InfoPanelCraneScript.Get();
    if (!panel) {
        return;
    }
    panel->IndicatorCranePos2();
    panel->arrowPos2 += sign * panel->speesArrowPos2 * Time::DeltaTime();
    panel->InMeter();
    panel->IndicatorCranePos2();
    panel->meterArrowPos2 += int32_t(sign);
}

void CraneController::kolsistemkaldir() {
    Arron0DOWN();
    SoundPitchCraneON();
    PanelBoomAngle(1);
}

void CraneController::kolsistemindir() {
    Arron0UP();
    SoundPitchCraneON();
    PanelBoomAngle(-1);
}

// Telescoping.

void CraneController::ArrowFor() {
    const Vector3* goals[4][2] = {{&forArrow_0, &backArrow_0},
                                  {&forArrow_1, &backArrow_1},
                                  {&forArrow_2, &backArrow_2},
                                  {&forArrow_3, &backArrow_3}};
    const float step = speedArrowFor * Time::DeltaTime();
    for (size_t i = 0; i < 4 && i < arrowFor.size(); ++i) {
        SlideTowards(arrowFor[i].Get(), *goals[i][arrowFor_Bool ? 0 : 1], step);
    }
}

void CraneController::PanelTelescope(float sign) {
    InfoPanelCrane* panel = InfoPanelCraneScript.Get();
    if (!panel) {
        return;
    }
    panel->arrowPos1 += sign * panel->speesArrowPos1 * Time::DeltaTime();
    panel->InMeter();
    panel->IndicatorCranePos1();
    panel->meterArrowPos1 += int32_t(sign);
}

void CraneController::kolsistemuzat() {
    arrowFor_Bool = false;
    ArrowFor();
    SoundPitchCraneON();
    PanelTelescope(1);
}

void CraneController::kolsistemkisalt() {
    arrowFor_Bool = true;
    ArrowFor();
    SoundPitchCraneON();
    PanelTelescope(-1);
}

// Outriggers.

void CraneController::RackFL() {
    SlideTowards(rackFL.Get(), rackFL_Bool ? uPRackFL : downRackFL, speedRack * Time::DeltaTime());
}
void CraneController::RackFR() {
    SlideTowards(rackFR.Get(), rackFR_Bool ? uPRackFR : downRackFR, speedRack * Time::DeltaTime());
}
void CraneController::RackBL() {
    SlideTowards(rackBL.Get(), rackBL_Bool ? uPRackBL : downRackBL, speedRack * Time::DeltaTime());
}
void CraneController::RackBR() {
    SlideTowards(rackBR.Get(), rackBR_Bool ? uPRackBR : downRackBR, speedRack * Time::DeltaTime());
}
void CraneController::SupportFL() {
    SlideTowards(supportFL.Get(), supportFL_Bool ? forSupportFL : backSupportFL,
                 speedSupport * Time::DeltaTime());
}
void CraneController::SupportFR() {
    SlideTowards(supportFR.Get(), supportFR_Bool ? forSupportFR : backSupportFR,
                 speedSupport * Time::DeltaTime());
}
void CraneController::SupportBL() {
    SlideTowards(supportBL.Get(), supportBL_Bool ? forSupportBL : backSupportBL,
                 speedSupport * Time::DeltaTime());
}
void CraneController::SupportBR() {
    SlideTowards(supportBR.Get(), supportBR_Bool ? forSupportBR : backSupportBR,
                 speedSupport * Time::DeltaTime());
}

void CraneController::ayaksistemac() {
    rackFL_Bool = true;
    RackFL();
    SoundPitchCraneON();
    rackFR_Bool = true;
    RackFR();
    SoundPitchCraneON();
    rackBL_Bool = true;
    RackBL();
    SoundPitchCraneON();
    rackBR_Bool = true;
    RackBR();
    SoundPitchCraneON();
}

void CraneController::ayaksistemkapat() {
    rackFL_Bool = false;
    RackFL();
    SoundPitchCraneON();
    rackFR_Bool = false;
    RackFR();
    SoundPitchCraneON();
    rackBL_Bool = false;
    RackBL();
    SoundPitchCraneON();
    rackBR_Bool = false;
    RackBR();
    SoundPitchCraneON();
}

void CraneController::ayaksistemgenislet() {
    const float step = speedSupport * Time::DeltaTime();
    SlideTowards(supportFL.Get(), forSupportFL, step);
    SlideTowards(supportFR.Get(), forSupportFR, step);
    SlideTowards(supportBL.Get(), forSupportBL, step);
    SlideTowards(supportBR.Get(), forSupportBR, step);
}

void CraneController::ayaksistemdaralt() {
    const float step = speedSupport * Time::DeltaTime();
    SlideTowards(supportFL.Get(), backSupportFL, step);
    SlideTowards(supportFR.Get(), backSupportFR, step);
    SlideTowards(supportBL.Get(), backSupportBL, step);
    SlideTowards(supportBR.Get(), backSupportBR, step);
}

namespace {
// A jack or beam stands at a stop once its slide has reached it.
bool At(const Ref<Transform>& part, const Vector3& stop) {
    return part && Vector3::Distance(part->LocalPosition(), stop) < 0.01f;
}
} // namespace

bool CraneController::BeamsOut() const {
    return At(supportFL, forSupportFL) && At(supportFR, forSupportFR) && At(supportBL, forSupportBL) &&
           At(supportBR, forSupportBR);
}

bool CraneController::JacksDown() const {
    return At(rackFL, uPRackFL) && At(rackFR, uPRackFR) && At(rackBL, uPRackBL) && At(rackBR, uPRackBR);
}

bool CraneController::HookFree() const {
    const Rigidbody* body = hook ? hook->GetComponent<Rigidbody>() : nullptr;
    return body && !body->isKinematic;
}

// Hook.

void CraneController::halatsistemindir() {
    limitHook += speedHoock * Time::DeltaTime();
    if (hookCraneScript) {
        hookCraneScript->UpDownHook();
    }
    SoundPitchCraneON();
}

void CraneController::halatsistemkaldir() {
    if (!stopHook) {
        return;
    }
    limitHook -= speedHoock * Time::DeltaTime();
    if (hookCraneScript) {
        hookCraneScript->UpDownHook();
    }
    SoundPitchCraneON();
}

void CraneController::hokac() {
    GameObject* h = hook.Get();
    if (!h) {
        return;
    }
    auto* body = h->GetComponent<Rigidbody>();
    if (body) {
        body->isKinematic = false;
    }
    auto* joint = h->AddComponent<ConfigurableJoint>();
    joint->xMotion = ConfigurableJointMotion::Locked;
    joint->yMotion = ConfigurableJointMotion::Limited;
    joint->zMotion = ConfigurableJointMotion::Locked;
    joint->angularYMotion = ConfigurableJointMotion::Locked;
    joint->connectedBody = arrowToHook.Get();
    joint->anchor = {0, 0.62f, 0};
    if (body) {
        body->drag = 2;
    }
    h->AddComponent<ConstantForce>();
}

void CraneController::hokkapat() {
    GameObject* h = hook.Get();
    if (!h) {
        return;
    }
    for (auto* joint : h->GetComponents<ConfigurableJoint>()) {
        Destroy(joint);
    }
    for (auto* force : h->GetComponents<ConstantForce>()) {
        Destroy(force);
    }
    if (auto* body = h->GetComponent<Rigidbody>()) {
        body->isKinematic = true;
    }
    if (onHookPoint) {
        h->GetTransform()->SetPositionAndRotation(onHookPoint->Position(), onHookPoint->Rotation());
    }
}

void CraneController::OnOffHook() {
    if (onHook_Bool) {
        hokac();
    } else {
        hokkapat();
    }
}

void CraneController::CheckIsKin() {
    ONOFFTruckCrane* switches = oNOFFTruckCraneScripr.Get();
    GameObject* h = hook.Get();
    Rigidbody* body = h ? h->GetComponent<Rigidbody>() : nullptr;
    if (switches && body) {
        switches->checkOoOffCraneTruck = body->isKinematic;
    }
}

// Cables: two points each, world positions of their ends.

namespace {
void DrawCable(LineRenderer* line, Transform* a, Transform* b) {
    if (line && a && b) {
        line->SetPositions({a->Position(), b->Position()});
    }
}
} // namespace

void CraneController::ArrowCableLine() {
    DrawCable(cableArrow1.Get(), pointCable_1A.Get(), pointCable_2A.Get());
}
void CraneController::HookCableLine1() {
    DrawCable(cableHook1.Get(), pointHook1A.Get(), pointHook2A.Get());
}
void CraneController::HookCableLine2() {
    DrawCable(cableHook2.Get(), pointHook1B.Get(), pointHook2B.Get());
    if (cableHook2) {
        cableHook2->widthMultiplier = 0.017f;
    }
}
void CraneController::HookCableLine3() {
    DrawCable(cableHook3.Get(), pointHook1C.Get(), pointHook2C.Get());
}
void CraneController::HookCableLine4() {
    DrawCable(cableHook4.Get(), pointHook1D.Get(), pointHook2D.Get());
}

// Frame order: hold buttons, hook work, keys.

void CraneController::FrameStep() {
    HoldButtonSteps();
    HookWork();
    KeySteps();
}

void CraneController::HoldButtonSteps() {
    // Crane work is what parts driving from working: with it off the truck may drive, so no
    // button moves the crane.
    if (!onOffCrane_Bool) {
        return;
    }
    if (ayakgenislet) {
        ayaksistemgenislet();
    }
    if (ayakdaralt) {
        ayaksistemdaralt();
    }
    if (ayaklarac) {
        ayaksistemac();
    }
    if (ayaklarkapat) {
        ayaksistemkapat();
    }
    if (koluzat) {
        kolsistemuzat();
    }
    if (kolkisalt) {
        kolsistemkisalt();
    }
    if (kolindir) {
        kolsistemindir();
    }
    if (kolkaldir) {
        kolsistemkaldir();
    }
    if (kabinsag) {
        kabinsagcalistir();
    }
    if (kabinsol) {
        kabinsolcalistir();
    }
    if (halatindir) {
        halatsistemindir();
    }
    if (halatkaldir) {
        halatsistemkaldir();
    }
}

void CraneController::HookWork() {
    CheckIsKin();
    ArrowCableLine();
    HookCableLine1();
    HookCableLine2();
    HookCableLine3();
    HookCableLine4();
    stopHook = limitHook >= 0;
}

void CraneController::KeySteps() {
    if (!keyControllerScript) {
        return;
    }
    BoomKeys();
    HookKey();
    OutriggerKeys();
}

void CraneController::BoomKeys() {
    if (!onOffCrane_Bool || !startArrow_Bool) {
        return;
    }
    const KeyController& k = *keyControllerScript;
    if (Input::GetKey(k.rotationCraneLeft)) {
        kabinsagcalistir();
    } else if (Input::GetKey(k.rotationCraneRight)) {
        kabinsolcalistir();
    }
    if (Input::GetKey(k.arrowUp)) {
        kolsistemindir();
    } else if (Input::GetKey(k.arrowDown)) {
        kolsistemkaldir();
    }
    if (HeldWith(k.arrow_AB, k.arrowForward_A)) {
        kolsistemkisalt();
    } else if (HeldWith(k.arrow_AB, k.arrowBack_B)) {
        kolsistemuzat();
    }
    if (HeldWith(k.hook_AB, k.hookUp_A)) {
        halatsistemindir();
    } else if (HeldWith(k.hook_AB, k.hookDown_B) && stopHook) {
        halatsistemkaldir();
    }
}

void CraneController::HookKey() {
    if (!Input::GetKeyDown(keyControllerScript->onOffHook)) {
        return;
    }
    if (onHook_Bool) {
        FreeHook();
    } else {
        StowHook();
    }
}

void CraneController::FreeHook() {
    if (!onHook_Bool || !onOffCrane_Bool) {
        return;
    }
    OnOffHook();
    if (dopCable) {
        dopCable->SetActive(false);
    }
    startArrow_Bool = true;
    onHook_Bool = false;
}

void CraneController::StowHook() {
    const InfoPanelCrane* panel = InfoPanelCraneScript.Get();
    if (onHook_Bool || !onOffCrane_Bool || !panel || !panel->OnOffHoohIndicator_Bool) {
        return;
    }
    OnOffHook();
    if (dopCable) {
        dopCable->SetActive(true);
    }
    startArrow_Bool = false;
    onHook_Bool = true;
}

namespace {
// One jack or beam under its A/B/AB keys: A sets the flag true, B false, then the step runs.
template <class Step>
void MemberKeys(KeyCode ab, KeyCode a, KeyCode b, bool& flag, Step step, CraneController& crane) {
    if (HeldWith(ab, a)) {
        flag = true;
    } else if (HeldWith(ab, b)) {
        flag = false;
    } else {
        return;
    }
    step();
    crane.SoundPitchCraneON();
}
} // namespace

void CraneController::OutriggerKeys() {
    if (!onOffCrane_Bool) {
        return;
    }
    const KeyController& k = *keyControllerScript;
    MemberKeys(
        k.supportsFL_AB, k.supportsFL_A, k.supportsFL_B, rackFL_Bool, [this] { RackFL(); }, *this);
    MemberKeys(
        k.supportsFR_AB, k.supportsFR_A, k.supportsFR_B, rackFR_Bool, [this] { RackFR(); }, *this);
    MemberKeys(
        k.supportsBL_AB, k.supportsBL_A, k.supportsBL_B, rackBL_Bool, [this] { RackBL(); }, *this);
    MemberKeys(
        k.supportsBR_AB, k.supportsBR_A, k.supportsBR_B, rackBR_Bool, [this] { RackBR(); }, *this);
    MemberKeys(
        k.supportsLiftFL_AB, k.supportsLiftFL_A, k.supportsLiftFL_B, supportFL_Bool, [this] { SupportFL(); },
        *this);
    MemberKeys(
        k.supportsLiftFR_AB, k.supportsLiftFR_A, k.supportsLiftFR_B, supportFR_Bool, [this] { SupportFR(); },
        *this);
    MemberKeys(
        k.supportsLiftBL_AB, k.supportsLiftBL_A, k.supportsLiftBL_B, supportBL_Bool, [this] { SupportBL(); },
        *this);
    MemberKeys(
        k.supportsLiftBR_AB, k.supportsLiftBR_A, k.supportsLiftBR_B, supportBR_Bool, [this] { SupportBR(); },
        *this);
}

void CraneController::LateStep() {
    AlignCylinderPair(pisA.Get(), pisB.Get());
}

KIVRANA_COMPONENT(CraneController) {
    KV_FIELD(keyControllerScript);
    KV_FIELD(oNOFFTruckCraneScripr);
    KV_FIELD(InfoPanelCraneScript);
    KV_FIELD(carControllerCraneScript);
    KV_FIELD(rotationCrane);
    KV_FIELD(speedRotationCrane);
    KV_FIELD(rotChek);
    KV_FIELD(panelRotation);
    KV_FIELD(arrow0);
    KV_FIELD(minValueArrow0);
    KV_FIELD(maxValueArrow0);
    KV_FIELD(speedArrow0);
    KV_FIELD(myRotationArrow0);
    KV_FIELD(pisA);
    KV_FIELD(pisB);
    KV_FIELD(arrowFor);
    KV_FIELD(forArrow_0);
    KV_FIELD(backArrow_0);
    KV_FIELD(forArrow_1);
    KV_FIELD(backArrow_1);
    KV_FIELD(forArrow_2);
    KV_FIELD(backArrow_2);
    KV_FIELD(forArrow_3);
    KV_FIELD(backArrow_3);
    KV_FIELD(speedArrowFor);
    KV_FIELD(arrowFor_Bool);
    KV_FIELD(onHook_Bool);
    KV_FIELD(arrowToHook);
    KV_FIELD(dopCable);
    KV_FIELD(hook);
    KV_FIELD(onHookPoint);
    KV_FIELD(limitHook);
    KV_FIELD(stopHook);
    KV_FIELD(speedHoock);
    KV_FIELD(hookCraneScript);
    KV_FIELD(startArrow_Bool);
    KV_FIELD(rackFL);
    KV_FIELD(uPRackFL);
    KV_FIELD(downRackFL);
    KV_FIELD(rackFL_Bool);
    KV_FIELD(rackFR);
    KV_FIELD(uPRackFR);
    KV_FIELD(downRackFR);
    KV_FIELD(rackFR_Bool);
    KV_FIELD(rackBL);
    KV_FIELD(uPRackBL);
    KV_FIELD(downRackBL);
    KV_FIELD(rackBL_Bool);
    KV_FIELD(rackBR);
    KV_FIELD(uPRackBR);
    KV_FIELD(downRackBR);
    KV_FIELD(rackBR_Bool);
    KV_FIELD(supportFL);
    KV_FIELD(forSupportFL);
    KV_FIELD(backSupportFL);
    KV_FIELD(supportFL_Bool);
    KV_FIELD(supportFR);
    KV_FIELD(forSupportFR);
    KV_FIELD(backSupportFR);
    KV_FIELD(supportFR_Bool);
    KV_FIELD(supportBL);
    KV_FIELD(forSupportBL);
    KV_FIELD(backSupportBL);
    KV_FIELD(supportBL_Bool);
    KV_FIELD(supportBR);
    KV_FIELD(forSupportBR);
    KV_FIELD(backSupportBR);
    KV_FIELD(supportBR_Bool);
    KV_FIELD(speedRack);
    KV_FIELD(speedSupport);
    KV_FIELD(onOffCrane_Bool);
    KV_FIELD(cableArrow1);
    KV_FIELD(cableHook1);
    KV_FIELD(cableHook2);
    KV_FIELD(cableHook3);
    KV_FIELD(cableHook4);
    KV_FIELD(pointCable_1A);
    KV_FIELD(pointCable_2A);
    KV_FIELD(pointHook1A);
    KV_FIELD(pointHook2A);
    KV_FIELD(pointHook1B);
    KV_FIELD(pointHook2B);
    KV_FIELD(pointHook1C);
    KV_FIELD(pointHook2C);
    KV_FIELD(pointHook1D);
    KV_FIELD(pointHook2D);
    KV_FIELD(kolindir);
    KV_FIELD(kolkaldir);
    KV_FIELD(kabinsag);
    KV_FIELD(kabinsol);
    KV_FIELD(halatindir);
    KV_FIELD(halatkaldir);
    KV_FIELD(koluzat);
    KV_FIELD(kolkisalt);
    KV_FIELD(ayaklarac);
    KV_FIELD(ayaklarkapat);
    KV_FIELD(ayakgenislet);
    KV_FIELD(ayakdaralt);
    KV_OP(ayakgenisac);
    KV_OP(ayakgenisacdur);
    KV_OP(ayakdaraltkapat);
    KV_OP(ayakdaraltkapatdur);
    KV_OP(ayaklariactir);
    KV_OP(ayaklaractirdur);
    KV_OP(ayaklarikapattir);
    KV_OP(ayaklarkapattirdur);
    KV_OP(koluzatac);
    KV_OP(koluzaltdur);
    KV_OP(kolkisaltac);
    KV_OP(kolkisaltdur);
    KV_OP(koluindir);
    KV_OP(kolindirdur);
    KV_OP(kolukaldir);
    KV_OP(kolkaldirdur);
    KV_OP(kabinsagac);
    KV_OP(kabinsagacdur);
    KV_OP(kabinsolac);
    KV_OP(kabinsolacdur);
    KV_OP(halatindirac);
    KV_OP(halatindiracdur);
    KV_OP(halatkaldirac);
    KV_OP(halatkaldiracdur);
    KV_OP(ayaksistemgenislet);
    KV_OP(ayaksistemdaralt);
    KV_OP(ayaksistemac);
    KV_OP(ayaksistemkapat);
    KV_OP(kolsistemuzat);
    KV_OP(kolsistemkisalt);
    KV_OP(kolsistemindir);
    KV_OP(kolsistemkaldir);
    KV_OP(kabinsagcalistir);
    KV_OP(kabinsolcalistir);
    KV_OP(halatsistemindir);
    KV_OP(halatsistemkaldir);
    KV_OP(Arron0UP);
    KV_OP(Arron0DOWN);
    KV_OP(ArrowFor);
    KV_OP(RackFL);
    KV_OP(RackFR);
    KV_OP(RackBL);
    KV_OP(RackBR);
    KV_OP(SupportFL);
    KV_OP(SupportFR);
    KV_OP(SupportBL);
    KV_OP(SupportBR);
    KV_OP(SoundPitchCraneON);
    KV_OP(hokac);
    KV_OP(hokkapat);
    KV_OP(OnOffHook);
    KV_OP(FreeHook);
    KV_OP(StowHook);
    KV_OP(CheckIsKin);
    KV_OP(ArrowCableLine);
    KV_OP(HookCableLine1);
    KV_OP(HookCableLine2);
    KV_OP(HookCableLine3);
    KV_OP(HookCableLine4);
}

} // namespace kivrana
