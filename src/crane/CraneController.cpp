/*
 * Moves the crane's superstructure one frame at a time and keeps the state that decides which
 * moves are allowed. Hold buttons set flags that FrameStep turns into steps, levers call the same
 * steps through Lever, and keys reach them through KeySteps. Steps scaled by pace_ rely on it
 * being set just before them and put back to 1 afterwards. Freeing the hook makes it a jointed
 * physics body and unlocks the boom keys; stowing it reverses both and needs the panel's counters
 * at zero.
 */
#include "crane/CraneController.h"

#include "crane/CarControllerCrane.h"
#include "crane/HookCrane.h"
#include "crane/InfoPanelCrane.h"
#include "crane/ONOFFTruckCrane.h"
#include "machines/LeverSpeed.h"
#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/Register.h"
#include "platform/physics/ConfigurableJoint.h"
#include "platform/physics/ConstantForce.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace kivrana {

namespace {

// The hold buttons' operations, in the order of CraneController::HoldButton, and the step each makes.
struct HoldOps {
    const char* press;
    const char* release;
    const char* stepName;
    void (CraneController::*step)();
};

// A row's index is its HoldButton value: Press and Release set held_ at that index, and FrameStep
// runs the step of the same row. A row moved without its enumerator would make one button run
// another's step.
const HoldOps kHolds[] = {
    {"ayakgenisac", "ayakgenisacdur", "ayaksistemgenislet", &CraneController::ayaksistemgenislet},
    {"ayakdaraltkapat", "ayakdaraltkapatdur", "ayaksistemdaralt", &CraneController::ayaksistemdaralt},
    {"ayaklariactir", "ayaklaractirdur", "ayaksistemac", &CraneController::ayaksistemac},
    {"ayaklarikapattir", "ayaklarkapattirdur", "ayaksistemkapat", &CraneController::ayaksistemkapat},
    {"koluzatac", "koluzaltdur", "kolsistemuzat", &CraneController::kolsistemuzat},
    {"kolkisaltac", "kolkisaltdur", "kolsistemkisalt", &CraneController::kolsistemkisalt},
    {"koluindir", "kolindirdur", "kolsistemindir", &CraneController::kolsistemindir},
    {"kolukaldir", "kolkaldirdur", "kolsistemkaldir", &CraneController::kolsistemkaldir},
    {"kabinsagac", "kabinsagacdur", "kabinsagcalistir", &CraneController::kabinsagcalistir},
    {"kabinsolac", "kabinsolacdur", "kabinsolcalistir", &CraneController::kabinsolcalistir},
    {"halatindirac", "halatindiracdur", "halatsistemindir", &CraneController::halatsistemindir},
    {"halatkaldirac", "halatkaldiracdur", "halatsistemkaldir", &CraneController::halatsistemkaldir},
};
// This catches a missing or extra row, but not two rows swapped.
static_assert(std::size(kHolds) == size_t(CraneController::kHoldButtons));

// The levers' steps: for a negative rate, for a positive one.
struct LeverSteps {
    void (CraneController::*back)();
    void (CraneController::*forward)();
};

// Rows follow the order of the Lever names registered below: slew, luff, telescope, hook. Lever(1,
// -0.5f), for instance, takes row 1 and its back step, kolsistemindir, at half speed.
const LeverSteps kLevers[] = {
    {&CraneController::kabinsolcalistir, &CraneController::kabinsagcalistir},
    {&CraneController::kolsistemindir, &CraneController::kolsistemkaldir},
    {&CraneController::kolsistemkisalt, &CraneController::kolsistemuzat},
    {&CraneController::halatsistemindir, &CraneController::halatsistemkaldir},
};

} // namespace

KIVRANA_COMPONENT(CraneController) {
    KV_FIELD(keyControllerScript);
    KV_FIELD(oNOFFTruckCraneScripr);
    KV_FIELD(InfoPanelCraneScript);
    KV_FIELD(carControllerCraneScript);
    KV_FIELD(rotationCrane);
    KV_FIELD(speedRotationCrane);
    type.Part(&CraneController::luff);
    type.Part(&CraneController::boomCylinder, {"pisA", "pisB"});
    type.Part(&CraneController::telescope);
    type.Part(&CraneController::stow);
    KV_FIELD(limitHook);
    KV_FIELD(speedHoock);
    KV_FIELD(hookCraneScript);
    type.Part(&CraneController::outriggers);
    type.PartEach(&CraneController::cables, {{"cableArrow1", "pointCable_1A", "pointCable_2A"},
                                             {"cableHook1", "pointHook1A", "pointHook2A"},
                                             {"cableHook2", "pointHook1B", "pointHook2B"},
                                             {"cableHook3", "pointHook1C", "pointHook2C"},
                                             {"cableHook4", "pointHook1D", "pointHook2D"}});
    for (const HoldOps& h : kHolds) {
        type.Op(h.stepName, h.step);
    }
    type.OpFamily(NamesOf(kHolds, &HoldOps::press), &CraneController::Press);
    type.OpFamily(NamesOf(kHolds, &HoldOps::release), &CraneController::Release);
    type.OpFamily({"LeverSlew", "LeverLuff", "LeverTelescope", "LeverHook"}, &CraneController::Lever);
    type.OpFamily({"RackFL", "RackFR", "RackBL", "RackBR"}, &CraneController::Rack);
    type.OpFamily({"SupportFL", "SupportFR", "SupportBL", "SupportBR"}, &CraneController::Support);
    type.OpFamily({"ArrowCableLine", "HookCableLine1", "HookCableLine2", "HookCableLine3", "HookCableLine4"},
                  &CraneController::DrawCable);
    KV_OP(Arron0UP);
    KV_OP(Arron0DOWN);
    KV_OP(ArrowFor);
    KV_OP(SoundPitchCraneON);
    KV_OP(hokac);
    KV_OP(hokkapat);
    KV_OP(OnOffHook);
    KV_OP(FreeHook);
    KV_OP(StowHook);
    KV_OP(CheckIsKin);
    type.Query("onOffCrane_Bool", [](const CraneController& c) { return c.WorkOn(); });
}

void CraneController::Start() {
    if (luff.arrow) {
        // Luff works on this copy and doesn't read the angles back, so y and z keep their starting
        // values.
        boomAngles_ = luff.arrow->LocalEulerAngles();
    }
}

void CraneController::SoundPitchCraneON() {
    CarControllerCrane* drive = carControllerCraneScript.Get();
    if (drive && drive->audioSourceCar) {
        float& pitch = drive->audioSourceCar->pitch;
        // Each call closes a fraction of the gap to 1.89: at 0.02 s a frame the fraction is 0.016,
        // so a pitch of 1 becomes about 1.014. The jack steps call this four times and so close
        // about 6% of the gap in one frame. Nothing in this class lowers the pitch again.
        pitch = Mathf::Lerp(pitch, 1.89f, Time::DeltaTime() * 0.8f);
    }
}

// Slewing.

void CraneController::kabinsagcalistir() {
    if (rotationCrane) {
        // At 10 degrees per second, a pace of 0.5 and a frame of 0.02 s, this turns the crane by
        // 0.1 degrees about the world's vertical.
        rotationCrane->Rotate(Vector3::Up(), speedRotationCrane * pace_ * Time::DeltaTime(), Space::World);
    }
    SoundPitchCraneON();
    if (InfoPanelCrane* panel = InfoPanelCraneScript.Get()) {
        panel->Slewed(1);
    }
}

void CraneController::kabinsolcalistir() {
    if (rotationCrane) {
        rotationCrane->Rotate(Vector3::Up(), -speedRotationCrane * pace_ * Time::DeltaTime(), Space::World);
    }
    SoundPitchCraneON();
    if (InfoPanelCrane* panel = InfoPanelCraneScript.Get()) {
        panel->Slewed(-1);
    }
}

// Luffing.

void CraneController::Luff(float delta) {
    // A larger x angle is a lower boom, which is why BoomRaise subtracts it from maxValue and
    // kolsistemindir goes through Arron0UP. With bounds of -60 and 0, a step of -0.5 from -59.8
    // gives -60.3 and is held at -60.
    boomAngles_.x = Mathf::Clamp(boomAngles_.x + delta, luff.minValue, luff.maxValue);
    if (luff.arrow) {
        luff.arrow->SetLocalEulerAngles(boomAngles_);
    }
}

void CraneController::Arron0UP() {
    Luff(luff.speed * pace_ * Time::DeltaTime());
}

void CraneController::Arron0DOWN() {
    Luff(-luff.speed * pace_ * Time::DeltaTime());
}

void CraneController::kolsistemkaldir() {
    Arron0DOWN();
    SoundPitchCraneON();
    if (InfoPanelCrane* panel = InfoPanelCraneScript.Get()) {
        panel->Luffed(1);
    }
}

void CraneController::kolsistemindir() {
    Arron0UP();
    SoundPitchCraneON();
    if (InfoPanelCrane* panel = InfoPanelCraneScript.Get()) {
        panel->Luffed(-1);
    }
}

// Telescoping.

void CraneController::ArrowFor() {
    // Repeats the direction last stored in retract_, which starts as retracting, so a caller that
    // wants a given direction sets the flag first.
    telescope.Slide(retract_, pace_);
}

void CraneController::kolsistemuzat() {
    retract_ = false;
    ArrowFor();
    SoundPitchCraneON();
    if (InfoPanelCrane* panel = InfoPanelCraneScript.Get()) {
        panel->Telescoped(1);
    }
}

void CraneController::kolsistemkisalt() {
    retract_ = true;
    ArrowFor();
    SoundPitchCraneON();
    if (InfoPanelCrane* panel = InfoPanelCraneScript.Get()) {
        panel->Telescoped(-1);
    }
}

// Outriggers.

void CraneController::Rack(int i) {
    // i runs from 0 to 3 in the order FL, FR, BL, BR and is not checked here. The stored flag
    // picks the end to slide towards, so it has to be set before the call.
    outriggers.racks[size_t(i)].Slide(rackUp_[size_t(i)], outriggers.speedRack * pace_);
}

void CraneController::Support(int i) {
    outriggers.supports[size_t(i)].Slide(supportOut_[size_t(i)], outriggers.speedSupport * pace_);
}

void CraneController::ayaksistemac() {
    for (int i = 0; i < 4; ++i) {
        // The direction is stored, not just used, so a later Rack call for this jack carries on
        // the same way until a key or the opposite step changes it.
        rackUp_[size_t(i)] = true;
        Rack(i);
        SoundPitchCraneON();
    }
}

void CraneController::ayaksistemkapat() {
    for (int i = 0; i < 4; ++i) {
        rackUp_[size_t(i)] = false;
        Rack(i);
        SoundPitchCraneON();
    }
}

// The beams move together without changing the way each one's keys last sent it.
void CraneController::ayaksistemgenislet() {
    for (const TwoPositionSlide& beam : outriggers.supports) {
        beam.Slide(true, outriggers.speedSupport);
    }
}

void CraneController::ayaksistemdaralt() {
    for (const TwoPositionSlide& beam : outriggers.supports) {
        beam.Slide(false, outriggers.speedSupport);
    }
}

namespace {
// A jack or beam stands at a stop once its slide has reached it.
bool At(const Ref<Transform>& part, const Vector3& stop) {
    // The tolerance accepts a part 0.009 from its stop. A missing part counts as not there, so one
    // unset slide keeps BeamsOut or JacksDown false.
    return part && Vector3::Distance(part->LocalPosition(), stop) < 0.01f;
}
} // namespace

bool CraneController::BeamsOut() const {
    return std::all_of(outriggers.supports.begin(), outriggers.supports.end(),
                       [](const TwoPositionSlide& beam) { return At(beam.target, beam.forwardPos); });
}

bool CraneController::JacksDown() const {
    return std::all_of(outriggers.racks.begin(), outriggers.racks.end(),
                       [](const TwoPositionSlide& jack) { return At(jack.target, jack.forwardPos); });
}

bool CraneController::HookFree() const {
    // Asks the physics body, not onHook_, so the answer also follows hokac and hokkapat when they
    // are called on their own. A hook without a body counts as not free.
    const Rigidbody* body = stow.hook ? stow.hook->GetComponent<Rigidbody>() : nullptr;
    return body && !body->isKinematic;
}

// Hook.

void CraneController::halatsistemindir() {
    limitHook += speedHoock * pace_ * Time::DeltaTime();
    if (hookCraneScript) {
        hookCraneScript->UpDownHook();
    }
    SoundPitchCraneON();
}

void CraneController::halatsistemkaldir() {
    // stopHook_ is refreshed once a frame in HookWork, so the step that crosses zero still runs.
    // From 0.01 a step of 0.02 leaves -0.01; winding in then stops until lowering brings the
    // length back to 0 or more.
    if (!stopHook_) {
        return;
    }
    limitHook -= speedHoock * pace_ * Time::DeltaTime();
    if (hookCraneScript) {
        hookCraneScript->UpDownHook();
    }
    SoundPitchCraneON();
}
void CraneController::hokac() {
    GameObject* h = stow.hook.Get();
    if (!h) {
        return;
    }
    auto* body = h->GetComponent<Rigidbody>();
    if (body) {
        // Forces and joints don't move a kinematic body, so the hook must leave that state to
        // hang.
        body->isKinematic = false;
    }
    auto* joint = h->AddComponent<ConfigurableJoint>();
    // With x and z locked and y limited, the hook can travel only along the joint's y axis, within
    // the limit that HookCrane::UpDownHook sets from limitHook.
    joint->xMotion = ConfigurableJointMotion::Locked;
    joint->yMotion = ConfigurableJointMotion::Limited;
    joint->zMotion = ConfigurableJointMotion::Locked;
    joint->angularYMotion = ConfigurableJointMotion::Locked;
    joint->connectedBody = stow.arrowToHook.Get();
    joint->anchor = {0, 0.62f, 0};
    if (body) {
        body->drag = 2;
    }
    h->AddComponent<ConstantForce>();
}

void CraneController::hokkapat() {
    GameObject* h = stow.hook.Get();
    if (!h) {
        return;
    }
    // Every joint goes, not just the first: each hokac call adds another, and one left behind
    // would still tie the hook to the boom.
    for (auto* joint : h->GetComponents<ConfigurableJoint>()) {
        Destroy(joint);
    }
    for (auto* force : h->GetComponents<ConstantForce>()) {
        Destroy(force);
    }
    if (auto* body = h->GetComponent<Rigidbody>()) {
        // Made kinematic before it is placed, so gravity and leftover motion don't carry it off
        // the stow point.
        body->isKinematic = true;
    }
    if (Transform* home = stow.onHookPoint.Get()) {
        h->GetTransform()->SetPositionAndRotation(home->Position(), home->Rotation());
    }
}

void CraneController::OnOffHook() {
    // Reads onHook_ without changing it, so FreeHook and StowHook call this before they flip the
    // flag; flipping first would run the opposite action.
    if (onHook_) {
        hokac();
    } else {
        hokkapat();
    }
}

void CraneController::CheckIsKin() {
    ONOFFTruckCrane* switches = oNOFFTruckCraneScripr.Get();
    GameObject* h = stow.hook.Get();
    Rigidbody* body = h ? h->GetComponent<Rigidbody>() : nullptr;
    if (switches && body) {
        switches->HookOnCrane(body->isKinematic);
    }
}

void CraneController::DrawCable(int i) {
    const Cable& cable = cables[size_t(i)];
    cable.Draw();
    if (i == 2 && cable.line) {
        cable.line->widthMultiplier = 0.017f;
    }
}

// Frame order: hold buttons, hook work, keys.

void CraneController::FrameStep() {
    // Crane work is what parts driving from working: with it off the truck may drive, so no
    // button moves the crane.
    for (size_t i = 0; craneWork_ && i < held_.size(); ++i) {
        // Flags are kept while crane work is off, so a button still held resumes when work comes
        // back. Two opposite buttons held together both run; for slewing the turns cancel out.
        if (held_[i]) {
            // Through std::invoke: g++ 12's sanitizer build calls the wrong step for a plain ->* here.
            std::invoke(kHolds[i].step, *this);
        }
    }
    // Runs between buttons and keys: a button step that took the cable length below zero already
    // blocks the raise key in this frame, while the cables show key moves one frame later.
    HookWork();
    pace_ = KeyPace();
    KeySteps();
    pace_ = 1;
}

void CraneController::Lever(int i, float rate) {
    // Crane work off, a lever moves nothing, as the hold buttons do not.
    if (!craneWork_ || rate == 0 || i < 0 || i >= int(std::size(kLevers))) {
        return;
    }
    // The sign picks the step and the size becomes the pace, so a rate of -0.25 runs the back step
    // at a quarter of its speed. Without the reset below, the next frame's hold buttons would run
    // at that pace too.
    pace_ = std::fabs(rate);
    std::invoke(rate > 0 ? kLevers[size_t(i)].forward : kLevers[size_t(i)].back, *this);
    pace_ = 1;
}

void CraneController::HookWork() {
    CheckIsKin();
    for (int i = 0; i < int(cables.size()); ++i) {
        DrawCable(i);
    }
    stopHook_ = limitHook >= 0;
}

void CraneController::KeySteps() {
    if (!keyControllerScript) {
        return;
    }
    BoomKeys();
    HookKey();
    OutriggerKeys();
}

// startArrow_ becomes true in FreeHook and false in StowHook, so these keys work only with the
// hook off its stow. In each pair the first key wins when both are held, unlike the hold buttons.
void CraneController::BoomKeys() {
    if (!craneWork_ || !startArrow_) {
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
    } else if (HeldWith(k.hook_AB, k.hookDown_B) && stopHook_) {
        halatsistemkaldir();
    }
}

void CraneController::HookKey() {
    // Reacts to the press alone, so holding the key doesn't free and stow the hook in turn.
    if (!Input::GetKeyDown(keyControllerScript->onOffHook)) {
        return;
    }
    if (onHook_) {
        FreeHook();
    } else {
        StowHook();
    }
}

void CraneController::FreeHook() {
    if (!onHook_ || !craneWork_) {
        return;
    }
    OnOffHook();
    if (stow.dopCable) {
        stow.dopCable->SetActive(false);
    }
    startArrow_ = true;
    onHook_ = false;
}

void CraneController::StowHook() {
    const InfoPanelCrane* panel = InfoPanelCraneScript.Get();
    // The panel's flag dates from its last FrameStep. Without a panel the hook can't be stowed at
    // all.
    if (onHook_ || !craneWork_ || !panel || !panel->OnOffHoohIndicator_Bool) {
        return;
    }
    OnOffHook();
    if (stow.dopCable) {
        stow.dopCable->SetActive(true);
    }
    startArrow_ = false;
    onHook_ = true;
}

// Each jack, then each beam, under its A/B/AB keys: A sends it forward, B back, then it steps.
void CraneController::OutriggerKeys() {
    if (!craneWork_) {
        return;
    }
    const KeyController& k = *keyControllerScript;
    for (int i = 0; i < 4; ++i) {
        OutriggerKey(k.supports[size_t(i)], rackUp_[size_t(i)], &CraneController::Rack, i);
    }
    for (int i = 0; i < 4; ++i) {
        OutriggerKey(k.supportsLift[size_t(i)], supportOut_[size_t(i)], &CraneController::Support, i);
    }
}

// forward refers to the caller's rackUp_ or supportOut_ entry, and is written before the step
// because Rack and Support read that entry to pick the direction.
void CraneController::OutriggerKey(const ABKeys& keys, bool& forward, void (CraneController::*step)(int),
                                   int i) {
    const int way = keys.Held();
    if (way == 0) {
        return;
    }
    forward = way > 0;
    std::invoke(step, *this, i);
    SoundPitchCraneON();
}

void CraneController::LateStep() {
    boomCylinder.Align();
}

} // namespace kivrana
