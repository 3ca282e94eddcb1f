/*
 * Applies steady forces and torques, given in world axes and in the object's axes, to the
 * Rigidbody on the same object. While enabled, the component is registered with a PhysicsWorld,
 * which calls ApplyBeforeStep ahead of each Bullet step; this must recur because Bullet clears
 * applied forces after simulating.
 */
#include "platform/physics/ConstantForce.h"

#include "platform/core/GameObject.h"
#include "platform/core/Register.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/PhysicsModule.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace kivrana {

ConstantForce::~ConstantForce() {
    OnDisabled();
}

void ConstantForce::OnEnabled() {
    if (world_) {
        return;
    }
    PhysicsModule* module = PhysicsModule::Find();
    world_ = module ? module->WorldFor(GetGameObject()) : nullptr;
    if (world_) {
        world_->AddForce(this);
    }
}

void ConstantForce::OnDisabled() {
    if (world_) {
        world_->RemoveForce(this);
        world_ = nullptr;
    }
}

void ConstantForce::ApplyBeforeStep() {
    Rigidbody* rb = Rigidbody::AttachedOn(GetGameObject());
    if (!rb || !rb->Dynamic() || !rb->inWorld_) {
        return;
    }
    std::array<Vector3, 4> fields = {force, relativeForce, torque, relativeTorque};
    // Only a changed field wakes the body, so a constant push doesn't keep a resting body awake.
    if (fields != applied_) {
        applied_ = fields;
        rb->WakeUp();
    }
    Quaternion q = GetTransform()->Rotation();
    Vector3 f = force + q * relativeForce;
    Vector3 t = torque + q * relativeTorque;
    // A single NaN or infinity would spread into the body's velocity, so force and torque are both
    // dropped for this step.
    if (f.IsFinite() && t.IsFinite()) {
        rb->body_->applyCentralForce(bt::Vec(f));
        rb->body_->applyTorque(bt::Axial(t));
    }
}

KIVRANA_COMPONENT(ConstantForce) {
    KV_FIELD(force);
    KV_FIELD(relativeForce);
    KV_FIELD(torque);
    KV_FIELD(relativeTorque);
}

} // namespace kivrana
