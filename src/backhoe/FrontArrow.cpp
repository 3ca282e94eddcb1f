/*
 * Turns arm, plate and Det from hold buttons and keys by keeping their angles here and writing
 * them to the transforms each frame. FrameStep plays the held buttons first, then the keys, and
 * shows the result last. Both kinds of input end in ArmStep or PlateStep, which check the limits
 * and set the moving pitch. LateStep aligns the cylinder pairs separately.
 */
#include "backhoe/FrontArrow.h"

#include "machines/CylinderPair.h"
#include "machines/KeyGroup.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/KeyCode.h"
#include "platform/core/Register.h"

#include <functional>
#include <utility>

namespace kivrana {

namespace {

// The hold buttons, in the order their moves are made each frame.
struct HoldButton {
    const char* press;
    const char* release;
    void (FrontArrow::*move)();
};

const HoldButton kHolds[] = {
    {"indirbuton", "indirbutondur", &FrontArrow::indir},
    {"kaldirbuton", "kaldirbutondur", &FrontArrow::kaldir},
    {"butononkovakaldir", "butononkovakaldirdur", &FrontArrow::kovakaldir},
    {"butononkovaindir", "butononkovaindirdur", &FrontArrow::kovaindir},
};
// FrameStep uses one index for held_ and this table, so a new row needs kHoldButtons raised with
// it.
static_assert(std::size(kHolds) == FrontArrow::kHoldButtons);

} // namespace

KIVRANA_COMPONENT(FrontArrow) {
    type.PartFamily(&FrontArrow::keys, {"1", "2"});
    KV_FIELD(Det);
    KV_FIELD(arm);
    KV_FIELD(plate);
    KV_FIELD(armRot);
    KV_FIELD(plateRot);
    KV_FIELD(DetSpeed);
    KV_FIELD(armSpeed);
    KV_FIELD(plateSpeed);
    KV_FIELD(minArmAngle);
    KV_FIELD(maxArmAngle);
    KV_FIELD(minDetAngle);
    KV_FIELD(maxDetAngle);
    KV_FIELD(minPlateAngle);
    KV_FIELD(maxPlateAngle);
    type.PartFamily(&FrontArrow::cylinders, {"T", "J", "K", "H", "C"}, {"Pis1{}", "Pis2{}"});
    KV_FIELD(audioF);
    type.OpFamily(NamesOf(kHolds, &HoldButton::press), &FrontArrow::Press);
    type.OpFamily(NamesOf(kHolds, &HoldButton::release), &FrontArrow::Release);
    KV_OP(indir);
    KV_OP(kaldir);
    KV_OP(kovaindir);
    KV_OP(kovakaldir);
}

// Det's angles are read from the scene because ArmStep changes just x; y and z are written back as
// they were.
void FrontArrow::Start() {
    if (Det) {
        detAngles_ = Det->LocalEulerAngles();
    }
    audioF = GetGameObject()->GetComponent<AudioSource>();
}

bool FrontArrow::PlateStep(float d) {
    float next = plateRot.x + d;
    if (!(minPlateAngle <= next && next <= maxPlateAngle)) {
        return false;
    }
    plateRot.x = next;
    SetPitch(audioF.Get(), kMovingPitch);
    return true;
}

bool FrontArrow::ArmStep(float d) {
    float next = armRot.x + d;
    if (!(minArmAngle <= next && next <= maxArmAngle)) {
        return false;
    }
    armRot.x = next;
    // Plate and Det turn back by what the arm turned: an arm going from 10 to 12 takes a plate at
    // 5 to 3.
    plateRot.x -= d;
    detAngles_.x -= d;
    SetPitch(audioF.Get(), kMovingPitch);
    return true;
}

// Speeds are per second: 20 in a frame of 0.05 seconds is a step of 1.
void FrontArrow::indir() {
    PlateStep(plateSpeed * Time::DeltaTime());
}

void FrontArrow::kaldir() {
    PlateStep(-plateSpeed * Time::DeltaTime());
}

void FrontArrow::kovaindir() {
    ArmStep(armSpeed * Time::DeltaTime());
}

void FrontArrow::kovakaldir() {
    ArmStep(-armSpeed * Time::DeltaTime());
}

// With reversed limits no angle would pass the range tests and the part could not move; 40 and -10
// become -10 and 40.
void FrontArrow::OrderBounds() {
    if (minArmAngle > maxArmAngle) {
        std::swap(minArmAngle, maxArmAngle);
    }
    if (minPlateAngle > maxPlateAngle) {
        std::swap(minPlateAngle, maxPlateAngle);
    }
}

// The back key of a group acts only when the forward line made no move this frame.
void FrontArrow::KeyGroups() {
    float dt = Time::DeltaTime();
    // The step is made inside the condition. With both keys held the arm goes forward until
    // ArmStep refuses at the limit, and then the back key gets its turn.
    if (!(Held(keys[0].selector, keys[0].forward) && ArmStep(armSpeed * dt)) &&
        Held(keys[0].selector, keys[0].back)) {
        ArmStep(-armSpeed * dt);
    }
    if (!(Held(keys[1].selector, keys[1].forward) && PlateStep(plateSpeed * dt)) &&
        Held(keys[1].selector, keys[1].back)) {
        PlateStep(-plateSpeed * dt);
    }
    // Letting go of one key rests the pitch even if another is still held; the next successful
    // step raises it again.
    if (Input::GetKeyUp(keys[0].forward) || Input::GetKeyUp(keys[0].back) ||
        Input::GetKeyUp(keys[1].forward) || Input::GetKeyUp(keys[1].back)) {
        SetPitch(audioF.Get(), kRestPitch);
    }
}

// The transforms are written and not read back, so a turn given to these parts elsewhere is
// overwritten in the next frame.
void FrontArrow::ShowAngles() {
    if (arm) {
        arm->SetLocalEulerAngles(armRot);
    }
    if (plate) {
        plate->SetLocalEulerAngles(plateRot);
    }
    if (Det) {
        Det->SetLocalEulerAngles(detAngles_);
    }
}

void FrontArrow::FrameStep() {
    for (size_t i = 0; i < held_.size(); ++i) {
        if (held_[i]) {
            // Through std::invoke: g++ 12's sanitizer build calls the wrong step for a plain ->* here.
            std::invoke(kHolds[i].move, *this);
        }
    }
    // Limits are put in order before the keys use them, and the angles are shown last so that
    // button and key moves appear in the same frame.
    OrderBounds();
    KeyGroups();
    ShowAngles();
}

void FrontArrow::LateStep() {
    for (const CylinderPair& pair : cylinders) {
        pair.Align();
    }
}

} // namespace kivrana
