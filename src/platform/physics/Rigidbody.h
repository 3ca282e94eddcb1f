#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class btCompoundShape;
class btRigidBody;
class btTransform;

namespace kivrana {

class Collider;
class GameObject;
class PhysicsWorld;

enum class ForceMode : int32_t { Force, Impulse, VelocityChange, Acceleration };

// A simulated body: its own colliders and those of its children (down to the next body) form one
// compound shape. Field changes made by code take effect at the next physics step.
class Rigidbody : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    float mass = 1.0f;         // kg
    float drag = 0.0f;         // 1/s: the velocity loses drag * dt of itself each step
    float angularDrag = 0.05f; // 1/s, likewise for the spin
    bool useGravity = true;
    bool isKinematic = false; // moved by its transform only, pushes dynamic bodies
    bool freezeRotation = false;
    Vector3 centerOfMass; // m, in the object's frame (rotated with it, not scaled)

    // Linear velocity of the centre of mass, m/s, world axes.
    Vector3 Velocity() const;
    void SetVelocity(const Vector3& v);
    // rad/s about world axes (positive turns as positive Euler angles do).
    Vector3 AngularVelocity() const;
    void SetAngularVelocity(const Vector3& w);
    Vector3 WorldCenterOfMass() const;
    Vector3 GetPointVelocity(const Vector3& worldPoint) const;

    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(const Vector3& localForce, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const Vector3& force, const Vector3& worldPoint,
                            ForceMode mode = ForceMode::Force);

    void WakeUp();
    bool IsSleeping() const;
    // The box round the body's colliders, in its object's frame (rotated with it, not scaled), m, with
    // changes made by code taken in first; false while the body is in no world or has no collider.
    bool LocalBounds(Vector3* min, Vector3* max);

    // Stops (ignore) or restarts contacts between this body and other, both ways, for as long as
    // both live: a part held by a machine rides through the machine's own colliders. This body
    // re-enters the world, so the contacts the two had go at once.
    void IgnoreCollision(Rigidbody& other, bool ignore = true);

    void OnEnabled() override;
    void OnDisabled() override;
    bool Validate(std::string* problem) const override;

    // Something holding a Bullet constraint on this body; told before the body leaves the world.
    class User {
    public:
        virtual void BodyLeaving(Rigidbody& body) = 0;

    protected:
        ~User() = default;
    };

private:
    friend class PhysicsWorld;
    friend class Collider;
    friend class Joint;
    friend class WheelCollider;
    friend class ConstantForce;

    struct Settings {
        float mass = 0, drag = 0, angularDrag = 0;
        bool useGravity = false, isKinematic = false, freezeRotation = false;
        Vector3 centerOfMass;
        bool operator==(const Settings&) const = default;
    };

    bool Attached() const { return body_ != nullptr; }
    // The body in the world on this object, also while its destroy is pending (it still acts).
    static Rigidbody* AttachedOn(const GameObject* object);
    // That of the object or its nearest ancestor.
    static Rigidbody* AttachedAbove(const Transform* t);
    bool Dynamic() const { return body_ && !applied_.isKinematic; }
    Settings Current() const;
    // Bullet pose of the centre of mass from the transform.
    btTransform PoseFromTransform() const;
    void AddCollider(Collider* c);
    void RemoveCollider(Collider* c);
    void AddUser(User* u);
    void RemoveUser(User* u);
    void RebuildShape();
    void ApplySettings();
    void UpdateMassProperties();
    void SyncBeforeStep();
    void SyncChildren();
    void WriteBack();
    void RecordVersions();
    void Enter(); // into the Bullet world with the collision group of its kind
    void Leave();
    void Apply(const Vector3& force, const Vector3* worldPoint, ForceMode mode);
    // Tells Bullet the pair's state, when both have their Bullet bodies.
    void ApplyIgnore(Rigidbody& other, bool ignore);

    PhysicsWorld* world_ = nullptr;
    std::unique_ptr<btRigidBody> body_;
    std::unique_ptr<btCompoundShape> compound_;
    std::vector<Collider*> colliders_;
    std::vector<User*> users_;
    std::vector<Rigidbody*> ignoring_; // bodies it has no contacts with; each lists this one too
    Settings applied_;
    bool shapeDirty_ = true;
    bool direct_ = false; // the body's shape is its one collider's, not the compound
    bool inWorld_ = false;
    uint64_t syncedVersion_ = 0;
    uint32_t frameGeneration_ = 0; // grows when the centre of mass moves: constraint frames are stale
    uint32_t placements_ = 0;      // grows whenever its transform puts the body somewhere new
    int depth_ = 0;
    int wheelCount_ = 0;
    int drivenWheels_ = 0; // wheels with motor torque this step
};

} // namespace kivrana
