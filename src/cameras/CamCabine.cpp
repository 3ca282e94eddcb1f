#include "cameras/CamCabine.h"

#include "cameras/OrbitCamera.h"
#include "platform/core/Register.h"

namespace kivrana {

float CamCabine::ClampAngle(float angle, float min, float max) {
    return kivrana::ClampAngle(angle, min, max);
}

void CamCabine::LateStep() {
    if (cabina) {
        OrbitStep(*GetTransform(), *cabina, x, y, xSpeed, ySpeed, yMinLi, yMaxLi, distance);
    }
    MouseReleaseKey(keyControllerScript.Get(), xSpeed, ySpeed);
}

KIVRANA_COMPONENT(CamCabine) {
    KV_FIELD(keyControllerScript);
    KV_FIELD(cameraOrbitCarScript);
    KV_FIELD(cabina);
    KV_FIELD(x);
    KV_FIELD(y);
    KV_FIELD(xSpeed);
    KV_FIELD(ySpeed);
    KV_FIELD(yMinLi);
    KV_FIELD(yMaxLi);
    KV_FIELD(distance);
}

} // namespace kivrana
