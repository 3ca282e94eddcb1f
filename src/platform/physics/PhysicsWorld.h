#pragma once

// One Bullet world: the bodies, colliders, joints and wheels of one scene, and the step that keeps
// them and the scene's transforms in agreement. Internal to the physics layer.

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/physics/Physics.h"

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <utility>
#include <vector>

namespace kivrana {

class Collider;
class ConstantForce;
class Joint;
class Rigidbody;
class Transform;
class WheelCollider;

struct TriggerEvent {
    Ref<Collider> trigger;
    Ref<Collider> other;
    bool enter = true;
};

// Collision groups: static level geometry and kinematic parts never test against each other.
enum CollisionGroup : int {
    kDynamicGroup = 1,
    kStaticGroup = 2,
    kKinematicGroup = 4,
    kTriggerGroup = 32,
    kAllGroups = -1,
};

class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    btDiscreteDynamicsWorld& Bullet() { return *world_; }
    bool Empty() const;

    void AddBody(Rigidbody* b);
    void RemoveBody(Rigidbody* b);
    void AddStatic(Collider* c) { statics_.push_back(c); }
    void RemoveStatic(Collider* c) { std::erase(statics_, c); }
    void AddTrigger(Collider* c) { triggers_.push_back(c); }
    void RemoveTrigger(Collider* c);
    void AddJoint(Joint* j) { joints_.push_back(j); }
    void RemoveJoint(Joint* j) { std::erase(joints_, j); }
    void AddWheel(WheelCollider* w) { wheels_.push_back(w); }
    void RemoveWheel(WheelCollider* w) { std::erase(wheels_, w); }
    void AddForce(ConstantForce* f) { forces_.push_back(f); }
    void RemoveForce(ConstantForce* f) { std::erase(forces_, f); }
    // Collider gone: its trigger pairs end without a call.
    void Forget(const Collider* c);

    // Brings fields and transforms changed by code into Bullet (before queries and steps).
    void Flush();
    void Step(float dt, std::vector<TriggerEvent>* events);

    // Nearest hit along the ray, skipping `ignore` (a body's own wheels cast past it) and whatever
    // lies on `ignoredTree` or below it.
    bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, RaycastHit* hit,
                 const btCollisionObject* ignore = nullptr, const Transform* ignoredTree = nullptr);

    // Every object of the world for moving objects between worlds (scene changes).
    std::vector<Rigidbody*> Bodies() const { return bodies_; }
    std::vector<Collider*> LooseColliders() const;
    std::vector<Joint*> Joints() const { return joints_; }
    std::vector<WheelCollider*> Wheels() const { return wheels_; }
    std::vector<ConstantForce*> Forces() const { return forces_; }

    // Maps a Bullet object and child index to its collider.
    static Collider* ColliderOf(const btCollisionObject* object, int childIndex);

private:
    struct Pair {
        ObjectId trigger, other;
        Ref<Collider> triggerRef, otherRef;
    };
    void UpdateTriggers(std::vector<TriggerEvent>* events);

    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;

    std::vector<Rigidbody*> bodies_; // parents before children, so that poses write back in order
    std::vector<Collider*> statics_;
    std::vector<Collider*> triggers_;
    std::vector<Joint*> joints_;
    std::vector<WheelCollider*> wheels_;
    std::vector<ConstantForce*> forces_;
    std::vector<Pair> pairs_;
};

// Bullet user index of objects, to tell bodies from static colliders in query results.
enum ObjectKind : int { kBodyObject = 1, kStaticObject = 2, kTriggerObject = 3 };

} // namespace kivrana
