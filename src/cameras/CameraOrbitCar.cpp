/*
 * Orbits the truck or the crane with wheel zoom; one rig serves both, so yaw and pitch carry over
 * when the target is switched.
 */
#include "cameras/CameraOrbitCar.h"

#include "platform/core/Register.h"

namespace kivrana {

void CameraOrbitCar::LateStep() {
    orbit.Follow(*GetTransform(), followTruck_ ? truckCam.Get() : craneCam.Get(), true);
    orbit.FreezeWhileHeld(keyControllerScript ? keyControllerScript->cameraOnMouse : KeyCode::None);
}

KIVRANA_COMPONENT(CameraOrbitCar) {
    KV_FIELD(keyControllerScript);
    KV_FIELD(truckCam);
    KV_FIELD(craneCam);
    type.Part(&CameraOrbitCar::orbit);
}

} // namespace kivrana
