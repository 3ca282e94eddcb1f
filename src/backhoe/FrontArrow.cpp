#include "backhoe/FrontArrow.h"

#include "machines/CylinderPair.h"
#include "machines/KeyGroup.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/KeyCode.h"
#include "platform/core/Register.h"

#include <utility>

namespace kivrana {

KIVRANA_COMPONENT(FrontArrow) {
    KV_FIELD(KeyFOR1);
    KV_FIELD(KeyAB1);
    KV_FIELD(KeyBAK1);
    KV_FIELD(KeyFOR2);
    KV_FIELD(KeyAB2);
    KV_FIELD(KeyBAK2);
    KV_FIELD(Det);
    KV_FIELD(arm);
    KV_FIELD(plate);
    KV_FIELD(armRot);
    KV_FIELD(plateRot);
    KV_FIELD(DetRot);
    KV_FIELD(DetSpeed);
    KV_FIELD(armSpeed);
    KV_FIELD(plateSpeed);
    KV_FIELD(minArmAngle);
    KV_FIELD(maxArmAngle);
    KV_FIELD(minDetAngle);
    KV_FIELD(maxDetAngle);
    KV_FIELD(minPlateAngle);
    KV_FIELD(maxPlateAngle);
    KV_FIELD(Pis1T);
    KV_FIELD(Pis2T);
    KV_FIELD(Pis1J);
    KV_FIELD(Pis2J);
    KV_FIELD(Pis1K);
    KV_FIELD(Pis2K);
    KV_FIELD(Pis1H);
    KV_FIELD(Pis2H);
    KV_FIELD(Pis1C);
    KV_FIELD(Pis2C);
    KV_FIELD(audioF);
    KV_FIELD(pressing);
    KV_FIELD(presiki);
    KV_FIELD(kova);
    KV_FIELD(kovaa);
    KV_OP(indirbuton);
    KV_OP(indirbutondur);
    KV_OP(kaldirbuton);
    KV_OP(kaldirbutondur);
    KV_OP(butononkovakaldir);
    KV_OP(butononkovakaldirdur);
    KV_OP(butononkovaindir);
    KV_OP(butononkovaindirdur);
    KV_OP(indir);
    KV_OP(kaldir);
    KV_OP(kovaindir);
    KV_OP(kovakaldir);
}

void FrontArrow::Start() {
    if (Det) {
        DetRot = Det->LocalEulerAngles();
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
    plateRot.x -= d;
    DetRot.x -= d;
    SetPitch(audioF.Get(), kMovingPitch);
    return true;
}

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

void FrontArrow::HoldButtonSteps() {
    if (pressing) {
        indir();
    }
    if (presiki) {
        kaldir();
    }
    if (kova) {
        kovakaldir();
    }
    if (kovaa) {
        kovaindir();
    }
}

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
    if (!(Held(KeyAB1, KeyFOR1) && ArmStep(armSpeed * dt)) && Held(KeyAB1, KeyBAK1)) {
        ArmStep(-armSpeed * dt);
    }
    if (!(Held(KeyAB2, KeyFOR2) && PlateStep(plateSpeed * dt)) && Held(KeyAB2, KeyBAK2)) {
        PlateStep(-plateSpeed * dt);
    }
    if (Input::GetKeyUp(KeyFOR1) || Input::GetKeyUp(KeyBAK1) || Input::GetKeyUp(KeyFOR2) ||
        Input::GetKeyUp(KeyBAK2)) {
        SetPitch(audioF.Get(), kRestPitch);
    }
}

void FrontArrow::ShowAngles() {
    if (arm) {
        arm->SetLocalEulerAngles(armRot);
    }
    if (plate) {
        plate->SetLocalEulerAngles(plateRot);
    }
    if (Det) {
        Det->SetLocalEulerAngles(DetRot);
    }
}

void FrontArrow::FrameStep() {
    HoldButtonSteps();
    OrderBounds();
    KeyGroups();
    ShowAngles();
}

void FrontArrow::LateStep() {
    AlignCylinderPair(Pis1T.Get(), Pis2T.Get());
    AlignCylinderPair(Pis1J.Get(), Pis2J.Get());
    AlignCylinderPair(Pis1H.Get(), Pis2H.Get());
    AlignCylinderPair(Pis1K.Get(), Pis2K.Get());
    AlignCylinderPair(Pis1C.Get(), Pis2C.Get());
}

} // namespace kivrana
