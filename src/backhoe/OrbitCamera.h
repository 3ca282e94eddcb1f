#pragma once

#include "platform/core/Input.h"
#include "platform/core/Math.h"
#include "platform/core/Transform.h"

namespace kivrana {

// If angle < -360 add 360; then if above 360 subtract 360; then clamp to [min, max].
inline float ClampAngle(float angle, float min, float max) {
    if (angle < -360.0f) {
        angle += 360.0f;
    }
    if (angle > 360.0f) {
        angle -= 360.0f;
    }
    return Mathf::Clamp(angle, min, max);
}

// The orbit step the three orbit cameras share: the mouse turns yaw x and pitch y by a fixed
// amount per unit of movement (0.02 is a constant, not the frame time), then the camera is placed
// at distance behind the target, looking at it.
inline void OrbitStep(Transform& camera, const Transform& target, float& x, float& y, float xSpeed,
                      float ySpeed, float yMin, float yMax, float distance) {
    x += Input::GetAxis("Mouse X") * xSpeed * 0.02f;
    y -= Input::GetAxis("Mouse Y") * ySpeed * 0.02f;
    y = ClampAngle(y, yMin, yMax);
    Quaternion r = Quaternion::Euler(y, x, 0);
    Vector3 p = r * Vector3{0, 0, -distance} + target.Position();
    camera.SetPositionAndRotation(p, r);
}

} // namespace kivrana
