#include "cameras/CameraOrbitEx.h"

#include "cameras/OrbitCamera.h"
#include "platform/core/Input.h"
#include "platform/core/Register.h"

namespace kivrana {

KIVRANA_COMPONENT(CameraOrbitEx) {
    KV_FIELD(target_Car);
    KV_FIELD(distance);
    KV_FIELD(x);
    KV_FIELD(y);
    KV_FIELD(xSpeed);
    KV_FIELD(ySpeed);
    KV_FIELD(yMinLi);
    KV_FIELD(yMaxLi);
}

float CameraOrbitEx::ClampAngle(float angle, float min, float max) {
    return kivrana::ClampAngle(angle, min, max);
}

void CameraOrbitEx::LateStep() {
    if (target_Car) {
        OrbitStep(*GetTransform(), *target_Car, x, y, xSpeed, ySpeed, yMinLi, yMaxLi, distance);
    }
    ScrollZoom(distance, target_Car.Get());
    if (Input::GetKeyDown(KeyCode::RightShift)) {
        xSpeed = ySpeed = 0;
    } else if (Input::GetKeyUp(KeyCode::RightShift)) {
        xSpeed = kXSpeed;
        ySpeed = kYSpeed;
    }
}

} // namespace kivrana
