#include "cameras/CameraOrbitCar.h"

#include "cameras/OrbitCamera.h"
#include "platform/core/Input.h"
#include "platform/core/Register.h"

namespace kivrana {

void MouseReleaseKey(const KeyController* keys, float& xSpeed, float& ySpeed) {
    if (!keys) {
        return;
    }
    if (Input::GetKeyDown(keys->cameraOnMouse)) {
        xSpeed = ySpeed = 0;
    } else if (Input::GetKeyUp(keys->cameraOnMouse)) {
        xSpeed = CameraOrbitCar::kXSpeed;
        ySpeed = CameraOrbitCar::kYSpeed;
    }
}

float CameraOrbitCar::ClampAngle(float angle, float min, float max) {
    return kivrana::ClampAngle(angle, min, max);
}

void CameraOrbitCar::LateStep() {
    Transform* target = cameraCraneTruck ? truckCam.Get() : craneCam.Get();
    if (target) {
        OrbitStep(*GetTransform(), *target, x, y, xSpeed, ySpeed, yMinLi, yMaxLi, distance);
    }
    ScrollZoom(distance, target);
    MouseReleaseKey(keyControllerScript.Get(), xSpeed, ySpeed);
}

KIVRANA_COMPONENT(CameraOrbitCar) {
    KV_FIELD(keyControllerScript);
    KV_FIELD(truckCam);
    KV_FIELD(craneCam);
    KV_FIELD(distance);
    KV_FIELD(x);
    KV_FIELD(y);
    KV_FIELD(xSpeed);
    KV_FIELD(ySpeed);
    KV_FIELD(yMinLi);
    KV_FIELD(yMaxLi);
    KV_FIELD(cameraCraneTruck);
}

} // namespace kivrana
