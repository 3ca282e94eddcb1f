#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

class btCollisionObject;
class btCollisionShape;
class btRigidBody;
class btTransform;

namespace kivrana {

class PhysicsWorld;
class Rigidbody;

// What a shape is made for: part of a moving body, fixed level geometry, or a trigger volume.
enum class ShapeUse { Body, Static, Trigger };

// Base of every collider. A collider on an object with a Rigidbody, or below one, is part of that
// body's compound shape; one without a body is static and follows its transform. A trigger collider
// takes part in no collision and reports enter / exit instead.
class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    bool isTrigger = false;
    float friction = 0.6f; // combined with the other collider's by the mean

    // The body this collider belongs to (or, for a trigger, rides on); null when static.
    Rigidbody* AttachedRigidbody() const;
    // The world-axis box round the shape as the physics world holds it; false while in no world.
    bool WorldBounds(Vector3* min, Vector3* max) const;

    void OnEnabled() override;
    void OnDisabled() override;
    bool Validate(std::string* problem) const override;

protected:
    // The shape in the collider's own frame, centred on Center(), at the given world scale.
    virtual std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale, ShapeUse use) const = 0;
    virtual Vector3 Center() const { return Vector3::Zero(); }
    // The values the shape is made from; a change rebuilds it at the next step.
    virtual std::array<float, 8> ShapeParams() const = 0;
    virtual bool ValidateShape(std::string* problem) const = 0;

private:
    friend class PhysicsWorld;
    friend class Rigidbody;

    void Attach();
    void Detach();
    Rigidbody* FindOwnerBody() const;
    // World pose of the shape: the object's pose moved to the (scaled) centre.
    btTransform ShapeWorldPose() const;
    Vector3 WorldScale() const;
    bool NeedsNewShape() const;
    // The trigger flag changed: the collider moves between a body, the statics and the triggers.
    bool KindChanged() const { return world_ && builtTrigger_ != isTrigger; }
    void BuildShape(ShapeUse use);
    void SyncStatic();
    void SyncTrigger();

    PhysicsWorld* world_ = nullptr;
    Rigidbody* body_ = nullptr; // the body it is part of; triggers are never part of one
    std::unique_ptr<btCollisionShape> shape_;
    std::unique_ptr<btRigidBody> static_;
    std::unique_ptr<btCollisionObject> trigger_;
    std::array<float, 8> builtParams_{};
    Vector3 builtScale_;
    bool builtTrigger_ = false;
    float builtFriction_ = 0;
    uint64_t syncedVersion_ = 0;
    bool movingStatic_ = false;
};

} // namespace kivrana
