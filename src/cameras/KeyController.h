#pragma once

#include "platform/core/Component.h"
#include "platform/core/KeyCode.h"
#include "platform/core/Reflection.h"

#include <array>

namespace kivrana {

// The keys of one A/B/AB action.
struct ABKeys {
    KeyCode a = KeyCode::None, b = KeyCode::None, ab = KeyCode::None;

    static void Describe(PartBuilder<ABKeys>& part);

    // +1 while ab and a are held, else -1 while ab and b are, else 0.
    int Held() const;
};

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
    std::array<ABKeys, 4> supports;     // the jacks FL, FR, BL, BR
    std::array<ABKeys, 4> supportsLift; // their beams
    KeyCode joinTrailer = KeyCode::None;
    KeyCode openTrailer = KeyCode::None;
};

// An A/B/AB action runs in direction A while ab and a are held together.
bool HeldWith(KeyCode ab, KeyCode key);

} // namespace kivrana
