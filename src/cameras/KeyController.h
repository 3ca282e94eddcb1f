#pragma once

#include "platform/core/Component.h"
#include "platform/core/KeyCode.h"

namespace kivrana {

// The crane truck's key table: one key per action, all set with the scene. An unset entry is
// KeyCode::None, which no press matches. Names follow what the scenes bind; some read opposite to
// their action (rotationCraneLeft slews right, arrowUp lowers the boom, hookUp_A lets the hook down).
class KeyController : public Component {
public:
    KeyCode cameraOnMouse = KeyCode::None;
    KeyCode cameraCraneA_B = KeyCode::None;
    KeyCode beepSound = KeyCode::None;
    KeyCode handBrake = KeyCode::None;
    KeyCode headlinghts = KeyCode::None;
    KeyCode turning = KeyCode::None;
    KeyCode uPTruckLift = KeyCode::None;
    KeyCode downTruckLift = KeyCode::None;
    KeyCode rotationCraneLeft = KeyCode::None;
    KeyCode rotationCraneRight = KeyCode::None;
    KeyCode arrowUp = KeyCode::None;
    KeyCode arrowDown = KeyCode::None;
    KeyCode arrowForward_A = KeyCode::None;
    KeyCode arrowBack_B = KeyCode::None;
    KeyCode arrow_AB = KeyCode::None;
    KeyCode hookUp_A = KeyCode::None;
    KeyCode hookDown_B = KeyCode::None;
    KeyCode hook_AB = KeyCode::None;
    KeyCode onOffHook = KeyCode::None;
    KeyCode cargoCapture = KeyCode::None;
    KeyCode rotationHookLeft = KeyCode::None;
    KeyCode rotationHookRight = KeyCode::None;
    KeyCode onOffCrane = KeyCode::None;
    KeyCode supportsFL_A = KeyCode::None;
    KeyCode supportsFL_B = KeyCode::None;
    KeyCode supportsFL_AB = KeyCode::None;
    KeyCode supportsFR_A = KeyCode::None;
    KeyCode supportsFR_B = KeyCode::None;
    KeyCode supportsFR_AB = KeyCode::None;
    KeyCode supportsBL_A = KeyCode::None;
    KeyCode supportsBL_B = KeyCode::None;
    KeyCode supportsBL_AB = KeyCode::None;
    KeyCode supportsBR_A = KeyCode::None;
    KeyCode supportsBR_B = KeyCode::None;
    KeyCode supportsBR_AB = KeyCode::None;
    KeyCode supportsLiftFL_A = KeyCode::None;
    KeyCode supportsLiftFL_B = KeyCode::None;
    KeyCode supportsLiftFL_AB = KeyCode::None;
    KeyCode supportsLiftFR_A = KeyCode::None;
    KeyCode supportsLiftFR_B = KeyCode::None;
    KeyCode supportsLiftFR_AB = KeyCode::None;
    KeyCode supportsLiftBL_A = KeyCode::None;
    KeyCode supportsLiftBL_B = KeyCode::None;
    KeyCode supportsLiftBL_AB = KeyCode::None;
    KeyCode supportsLiftBR_A = KeyCode::None;
    KeyCode supportsLiftBR_B = KeyCode::None;
    KeyCode supportsLiftBR_AB = KeyCode::None;
    KeyCode joinTrailer = KeyCode::None;
    KeyCode openTrailer = KeyCode::None;
};

// An A/B/AB action runs in direction A while ab and a are held together.
bool HeldWith(KeyCode ab, KeyCode key);

} // namespace kivrana
