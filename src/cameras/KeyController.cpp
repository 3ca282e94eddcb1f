/*
 * Registers the crane truck's keys and reads the actions that need two keys at once. HeldWith
 * tests one direction, and ABKeys::Held folds both directions of an action into a sign.
 */
#include "cameras/KeyController.h"

#include "platform/core/Input.h"
#include "platform/core/Register.h"

#include <string>
#include <utility>
#include <vector>

namespace kivrana {

bool HeldWith(KeyCode ab, KeyCode key) {
    return Input::GetKey(ab) && Input::GetKey(key);
}

void ABKeys::Describe(PartBuilder<ABKeys>& part) {
    part.Member(&ABKeys::a, "a");
    part.Member(&ABKeys::b, "b");
    part.Member(&ABKeys::ab, "ab");
}

int ABKeys::Held() const {
    // Direction A is tested first, so it wins when a, b and ab are all held.
    if (HeldWith(ab, a)) {
        return 1;
    }
    return HeldWith(ab, b) ? -1 : 0;
}

namespace {
// The order is that of the supports and supportsLift arrays: FL names element 0, BR element 3.
const PartNames kCorners = {"FL", "FR", "BL", "BR"};
} // namespace

KIVRANA_COMPONENT(KeyController) {
    KV_FIELD(cameraOnMouse);
    KV_FIELD(cameraCraneA_B);
    KV_FIELD(beepSound);
    KV_FIELD(handBrake);
    KV_FIELD(headlinghts);
    KV_FIELD(turning);
    KV_FIELD(uPTruckLift);
    KV_FIELD(downTruckLift);
    KV_FIELD(rotationCraneLeft);
    KV_FIELD(rotationCraneRight);
    KV_FIELD(arrowUp);
    KV_FIELD(arrowDown);
    KV_FIELD(arrowForward_A);
    KV_FIELD(arrowBack_B);
    KV_FIELD(arrow_AB);
    KV_FIELD(hookUp_A);
    KV_FIELD(hookDown_B);
    KV_FIELD(hook_AB);
    KV_FIELD(onOffHook);
    KV_FIELD(cargoCapture);
    KV_FIELD(rotationHookLeft);
    KV_FIELD(rotationHookRight);
    KV_FIELD(onOffCrane);
    // Each corner fills the braces, as in supportsFL_A, and the patterns stand in the order
    // Describe adds a, b and ab.
    type.PartFamily(&KeyController::supports, kCorners, {"supports{}_A", "supports{}_B", "supports{}_AB"});
    type.PartFamily(&KeyController::supportsLift, kCorners,
                    {"supportsLift{}_A", "supportsLift{}_B", "supportsLift{}_AB"});
    KV_FIELD(joinTrailer);
    KV_FIELD(openTrailer);
}

} // namespace kivrana
