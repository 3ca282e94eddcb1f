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
    KV_FIELD(supportsFL_A);
    KV_FIELD(supportsFL_B);
    KV_FIELD(supportsFL_AB);
    KV_FIELD(supportsFR_A);
    KV_FIELD(supportsFR_B);
    KV_FIELD(supportsFR_AB);
    KV_FIELD(supportsBL_A);
    KV_FIELD(supportsBL_B);
    KV_FIELD(supportsBL_AB);
    KV_FIELD(supportsBR_A);
    KV_FIELD(supportsBR_B);
    KV_FIELD(supportsBR_AB);
    KV_FIELD(supportsLiftFL_A);
    KV_FIELD(supportsLiftFL_B);
    KV_FIELD(supportsLiftFL_AB);
    KV_FIELD(supportsLiftFR_A);
    KV_FIELD(supportsLiftFR_B);
    KV_FIELD(supportsLiftFR_AB);
    KV_FIELD(supportsLiftBL_A);
    KV_FIELD(supportsLiftBL_B);
    KV_FIELD(supportsLiftBL_AB);
    KV_FIELD(supportsLiftBR_A);
    KV_FIELD(supportsLiftBR_B);
    KV_FIELD(supportsLiftBR_AB);
    KV_FIELD(joinTrailer);
    KV_FIELD(openTrailer);
}

} // namespace kivrana
