#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/physics/Rigidbody.h"

#include <memory>
#include <string>

class btRigidBody;
class btTransform;
class btTypedConstraint;

namespace kivrana {

class PhysicsWorld;

// A constraint between the Rigidbody on this object and connectedBody, or the fixed world frame when
// none is set. The pose at the moment the joint is made (or reconnected) is its rest pose. A joint
// whose connected body is destroyed stops acting and stays inert.
class Joint : public Component, private Rigidbody::User {
public:
    Joint();
    ~Joint() override;

    Ref<Rigidbody> connectedBody;
    Vector3 anchor; // m, in this object's frame

    // Null connects to the world where the joint stands now.
    void SetConnectedBody(Rigidbody* body) { connectedBody = body; }
    bool IsActing() const { return constraint_ != nullptr; }

    void OnEnabled() override;
    void OnDisabled() override;

protected:
    virtual std::unique_ptr<btTypedConstraint> CreateConstraint(btRigidBody& a, btRigidBody& b,
                                                                const btTransform& frameA,
                                                                const btTransform& frameB) = 0;
    // Values that may change every step without remaking the constraint (limits); true when they
    // differ from those of the step before.
    virtual bool UpdateConstraint(btTypedConstraint& constraint) {
        (void)constraint;
        return false;
    }
    // Settings that need a new constraint when they change.
    virtual uint64_t StructureKey() const { return 0; }

private:
    friend class PhysicsWorld;

    void SyncBeforeStep();
    void Build(Rigidbody& own, Rigidbody* other);
    void Remove();
    // Bullet lets a body sleep through a changed limit and a moved kinematic partner: wake both ends.
    void WakeOnChange(Rigidbody& own, Rigidbody* other, bool limitsChanged);
    void BodyLeaving(Rigidbody& body) override;

    PhysicsWorld* world_ = nullptr;
    std::unique_ptr<btTypedConstraint> constraint_;
    Rigidbody* builtOwn_ = nullptr;
    Rigidbody* builtOther_ = nullptr;
    uint32_t builtOwnGeneration_ = 0, builtOtherGeneration_ = 0;
    uint32_t ownPlacements_ = 0, otherPlacements_ = 0;
    uint64_t builtKey_ = 0;
    Vector3 builtAnchor_;
};

} // namespace kivrana
