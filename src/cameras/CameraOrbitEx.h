#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

namespace kivrana {

// An orbit camera around a machine: dragging the view turns it, the scroll wheel moves it nearer or
// farther within its OrbitFrame's bounds, Right Shift held freezes the orbit.
class CameraOrbitEx : public Component {
public:
    static constexpr float kXSpeed = 250.0f;
    static constexpr float kYSpeed = 120.0f;

    Ref<Transform> target_Car;
    float distance = 6;     // world units from the target
    float x = 0, y = 0;     // yaw and pitch, degrees
    float xSpeed = kXSpeed; // degrees per unit of mouse movement / 0.02
    float ySpeed = kYSpeed;
    float yMinLi = -30;
    float yMaxLi = 85;

    void LateStep() override;
    static float ClampAngle(float angle, float min, float max);
};

} // namespace kivrana
