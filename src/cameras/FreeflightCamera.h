#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace kivrana {

// A camera that flies with the driving axes (Left Shift for the fast speed) and turns while the
// view is dragged; keypad 8 and 5 change the normal speed. It stops short of the ground and of
// whatever else it would fly into.
class FreeflightCamera : public Component {
public:
    static constexpr float kSpeedStep = 2.0f;
    static constexpr float kPitchLimit = 89.5f;

    float speedNormal = 10; // units per second
    float speedFast = 50;
    float mouseSensitivityX = 5;
    float mouseSensitivityY = 5;
    float rotY = 0; // accumulated pitch, degrees

    void Start() override;
    void PhysicsStep() override;

private:
    void ChangeSpeed();
    void Turn();
    void Fly();
    void Move(const Vector3& local);
};

} // namespace kivrana
