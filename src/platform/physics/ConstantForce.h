#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

#include <array>

namespace kivrana {

class PhysicsWorld;

// Pushes the Rigidbody on this object every physics step.
class ConstantForce : public Component {
public:
    ~ConstantForce() override;

    Vector3 force;          // N, world axes
    Vector3 relativeForce;  // N, the object's axes
    Vector3 torque;         // N·m, world axes
    Vector3 relativeTorque; // N·m, the object's axes

    void OnEnabled() override;
    void OnDisabled() override;

private:
    friend class PhysicsWorld;
    void ApplyBeforeStep();
    PhysicsWorld* world_ = nullptr;
    std::array<Vector3, 4> applied_; // the four fields as last applied: a change wakes the body
};

} // namespace kivrana
