/*
 * Turns a dump body step by step between two angles and eases its tailgate towards a target
 * rotation. On-screen buttons set the flags kal and indir, which FrameStep turns into one step a
 * frame; held keys lead to the same Arrow_Rot. The tailgate works differently: one call moves the
 * target tRotation at once, and FrameStep lets the part follow.
 */
#include "trucks/TruckController.h"

#include "cameras/KeyController.h"
#include "machines/ClampedTurn.h"
#include "machines/CylinderPair.h"
#include "platform/core/Input.h"
#include "platform/core/Register.h"
#include "platform/core/Time.h"

namespace kivrana {

void TruckController::Start() {
    if (Arrow_Rotate) {
        myRotation = Arrow_Rotate->LocalEulerAngles();
    }
    rotationValues.assign(wheelCollider.size(), 0.0f);
    if (my_object) {
        tRotation = my_object->LocalRotation();
    }
}

void TruckController::Arrow_Rot() {
    const float s = Arrow_RotateSpeed * Time::DeltaTime();
    ClampedTurn(myRotation, int32_t(myRotAxis), arronRot ? s : -s, minValue, maxValue, Arrow_Rotate.Get());
    if (myRotAxis == RotAxis::XAxis && HidrolikBtop) {
        // With a step of 0.5, an x of -105 gives -104.5 and the object shows; -106 gives -105.5
        // and it is hidden.
        HidrolikBtop->SetActive(!(myRotation.x + s <= -104.95f));
    }
}

void TruckController::damperac() {
    arronRot = false;
    Arrow_Rot();
}

void TruckController::damperkapat() {
    arronRot = true;
    Arrow_Rot();
}

// Expects a closed tailgate: each call adds another angelFB to the target without looking at `a`.
// TailgateKey makes that choice by the flag.
void TruckController::kapakac() {
    tRotation = tRotation * Quaternion::AngleAxis(angelFB, {-1, 0, 0});
    a = false;
}

void TruckController::kapakkapat() {
    tRotation = tRotation * Quaternion::AngleAxis(-angelFB, {-1, 0, 0});
    a = true;
}

void TruckController::FrameStep() {
    // With both flags set, the two steps work against each other and arronRot ends up true. A held
    // key then adds its own step on top.
    if (kal) {
        damperac();
    }
    if (indir) {
        damperkapat();
    }
    TippingKeys();
    TailgateKey();
    if (my_object) {
        my_object->SetLocalRotation(
            Quaternion::Lerp(my_object->LocalRotation(), tRotation, smooth * 10 * Time::DeltaTime()));
    }
}

void TruckController::TippingKeys() {
    // The first chord wins when both are held, so only one key step is made in a frame.
    if (HeldWith(Arrow_Rotate_keyA_B, Arrow_Rotate_keyA)) {
        arronRot = true;
        Arrow_Rot();
    } else if (HeldWith(Arrow_Rotate_keyA_B, Arrow_Rotate_keyB)) {
        arronRot = false;
        Arrow_Rot();
    }
}

void TruckController::TailgateKey() {
    if (!Input::GetKeyDown(key)) {
        return;
    }
    if (a) {
        kapakac();
    } else {
        kapakkapat();
    }
}

void TruckController::LateStep() {
    AlignCylinderPair(pisA.Get(), pisB.Get());
}

KIVRANA_COMPONENT(TruckController) {
    // These numbers must match RotAxis, because Arrow_Rot passes the enum's number on to
    // ClampedTurn.
    type.Enum<TruckController::RotAxis>({{"XAxis", 0}, {"YAxis", 1}, {"ZAxis", 2}});
    KV_FIELD(rbT);
    KV_FIELD(centerOffMass);
    KV_FIELD(wheelModelsTransform);
    KV_FIELD(wheelCollider);
    KV_FIELD(Arrow_Rotate);
    KV_FIELD(minValue);
    KV_FIELD(maxValue);
    KV_FIELD(Arrow_RotateSpeed);
    KV_FIELD(myRotation);
    KV_FIELD(Arrow_Rotate_keyA);
    KV_FIELD(Arrow_Rotate_keyA_B);
    KV_FIELD(Arrow_Rotate_keyB);
    KV_FIELD(HidrolikBtop);
    KV_FIELD(myRotAxis);
    KV_FIELD(arronRot);
    KV_FIELD(pisA);
    KV_FIELD(pisB);
    KV_FIELD(key);
    KV_FIELD(angelFB);
    KV_FIELD(smooth);
    KV_FIELD(tRotation);
    KV_FIELD(a);
    KV_FIELD(my_object);
    KV_FIELD(BraceT);
    KV_FIELD(rotationValues);
    KV_FIELD(kal);
    KV_FIELD(indir);
    KV_OP(damperacbuton);
    KV_OP(damperacbutondur);
    KV_OP(damperkapatbuton);
    KV_OP(damperkapatbutondur);
    KV_OP(damperac);
    KV_OP(damperkapat);
    KV_OP(kapakac);
    KV_OP(kapakkapat);
    KV_OP(Arrow_Rot);
}

} // namespace kivrana
