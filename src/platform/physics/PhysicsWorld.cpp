/*
 * Runs one Bullet world: it feeds component state in, steps the simulation, writes poses back,
 * reports trigger changes and answers raycasts. Flush brings changed colliders and bodies up to
 * date, both at the start of Step and for rays cast between steps. Bullet objects carry a kind in
 * their user index and a Rigidbody or Collider in their user pointer, and ColliderOf and OwnerOf
 * lead contacts and hits back through these. Trigger events come from comparing the current
 * contacts with pairs_, the contacts of the step before.
 */
#include "platform/physics/PhysicsWorld.h"

#include "platform/core/Transform.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ConstantForce.h"
#include "platform/physics/Joint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>

namespace kivrana {
namespace {

constexpr float kMaxRayLength = 1e5f;

// index picks the child of a compound. Where no collider is found, the Bullet object's own
// friction is used.
float FrictionOf(const btCollisionObjectWrapper* wrap, int index) {
    const Collider* c = PhysicsWorld::ColliderOf(wrap->getCollisionObject(), index);
    return c ? c->friction : wrap->getCollisionObject()->getFriction();
}

// Per-collider friction inside compounds, combined by the mean as level designers expect.
bool CombineFriction(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                     const btCollisionObjectWrapper* w1, int, int index1) {
    // Friction 0.2 against 0.8 gives 0.5, where Bullet's default product would give 0.16. Zero
    // restitution keeps contacts from bouncing.
    cp.m_combinedFriction = 0.5f * (FrictionOf(w0, index0) + FrictionOf(w1, index1));
    cp.m_combinedRestitution = 0;
    return true;
}

// The object of the scene a Bullet object stands for: a body's, or a lone collider's.
const Transform* OwnerOf(const btCollisionObject* object) {
    switch (object->getUserIndex()) {
    case kBodyObject:
        return static_cast<const Rigidbody*>(object->getUserPointer())->GetTransform();
    case kStaticObject:
    case kTriggerObject:
        return static_cast<const Collider*>(object->getUserPointer())->GetTransform();
    default:
        return nullptr;
    }
}

// The root counts as part of its own tree, and a null t is in none.
bool InTree(const Transform* t, const Transform* root) {
    for (; t; t = t->Parent()) {
        if (t == root) {
            return true;
        }
    }
    return false;
}

// Finds the nearest hit, cutting plain boxes itself and leaving other shapes to Bullet. Both ways
// share m_closestHitFraction, the position along the ray from 0 to 1, so the nearest hit wins in
// whatever order the objects come.
struct RayCallback : btCollisionWorld::ClosestRayResultCallback {
    RayCallback(const btVector3& from, const btVector3& to) : ClosestRayResultCallback(from, to) {}
    const btCollisionObject* ignore = nullptr;
    const Transform* ignoredTree = nullptr;
    int childIndex = -1;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (object == ignore || !ClosestRayResultCallback::needsCollision(proxy) ||
            (ignoredTree && InTree(OwnerOf(object), ignoredTree))) {
            return false;
        }
        // Only an object whose whole shape is a box comes here. A box inside a compound reports
        // the compound's type and goes through Bullet's cast.
        if (object->getCollisionShape()->getShapeType() == BOX_SHAPE_PROXYTYPE) {
            // Bullet's convex cast loses centimetres on large ground slabs: boxes are cut exactly here.
            const_cast<RayCallback*>(this)->HitBox(object);
            // HitBox has already recorded any hit, so Bullet must not cast against this object
            // again.
            return false;
        }
        return true;
    }
    // Intersects the ray with the pair of faces on each axis; where the three intervals overlap,
    // the ray is inside the box. For a half extent of 1 and a ray from x = -5 to 5, t0 is 4 / 10 =
    // 0.4 and t1 is 6 / 10 = 0.6, so it enters at 0.4 through the -X face.
    void HitBox(const btCollisionObject* object) {
        const btTransform& pose = object->getWorldTransform();
        btVector3 from = pose.invXform(m_rayFromWorld);
        // A rotation's transpose is its inverse. The direction keeps the ray's full length, so the
        // t values below are fractions of the ray.
        btVector3 dir = pose.getBasis().transpose() * (m_rayToWorld - m_rayFromWorld);
        btVector3 half =
            static_cast<const btBoxShape*>(object->getCollisionShape())->getHalfExtentsWithMargin();
        // Starting leave at the nearest hit so far rules out boxes that lie wholly beyond it.
        btScalar enter = 0, leave = m_closestHitFraction;
        int axis = -1;
        btScalar sign = 0;
        for (int i = 0; i < 3; ++i) {
            // A ray parallel to these faces would divide by almost zero. It misses if it runs
            // outside them; otherwise this axis sets no bounds.
            if (btFabs(dir[i]) < SIMD_EPSILON) {
                if (btFabs(from[i]) > half[i]) {
                    return;
                }
                continue;
            }
            btScalar t0 = (-half[i] - from[i]) / dir[i];
            btScalar t1 = (half[i] - from[i]) / dir[i];
            btScalar s = -1;
            // A ray running towards the negative side meets the far face first, so the interval is
            // swapped and the normal points the positive way.
            if (t0 > t1) {
                std::swap(t0, t1);
                s = 1;
            }
            // The last axis to be entered is where the ray meets the box, and it supplies the
            // normal.
            if (t0 > enter) {
                enter = t0;
                axis = i;
                sign = s;
            }
            leave = std::min(leave, t1);
            if (enter > leave) {
                return;
            }
        }
        if (axis < 0 || enter >= m_closestHitFraction) {
            return; // starts inside, or something nearer was hit
        }
        btVector3 normal(0, 0, 0);
        normal[axis] = sign;
        m_closestHitFraction = enter;
        m_collisionObject = object;
        m_hitNormalWorld = pose.getBasis() * normal;
        m_hitPointWorld = m_rayFromWorld.lerp(m_rayToWorld, enter);
        // Clears the index left by an earlier hit, which belongs to a different object.
        childIndex = -1;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        // For a compound, Bullet passes the child's index in m_triangleIndex; ColliderOf uses it
        // to pick the collider.
        childIndex = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
    }
};

bool PairLess(const ObjectId& at, const ObjectId& ao, const ObjectId& bt, const ObjectId& bo) {
    // Joins index and generation into one number, so index 1 with generation 7 sorts before index
    // 2 with generation 0. Ids can still be compared after their collider is gone.
    auto key = [](const ObjectId& id) { return (uint64_t(id.index) << 32) | id.generation; };
    return key(at) != key(bt) ? key(at) < key(bt) : key(ao) < key(bo);
}

} // namespace

PhysicsWorld::PhysicsWorld()
    : config_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(config_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       config_.get())) {
    world_->setGravity(btVector3(0, Physics::kGravity, 0));
    // Moved static colliders update their own bounds; the rest never move.
    world_->setForceUpdateAllAabbs(false);
    // This callback is one global shared by the whole process, so each world sets the same
    // function. Bullet calls it only for contacts where an object has the custom material flag.
    gContactAddedCallback = &CombineFriction;
}

PhysicsWorld::~PhysicsWorld() = default;

bool PhysicsWorld::Empty() const {
    return bodies_.empty() && statics_.empty() && triggers_.empty() && joints_.empty() && wheels_.empty() &&
           forces_.empty();
}

void PhysicsWorld::AddBody(Rigidbody* b) {
    // Keeps bodies_ sorted by depth_, lowest first, so the loops over it handle lower depths
    // earlier. A new body goes behind those of equal depth.
    auto at = std::upper_bound(bodies_.begin(), bodies_.end(), b,
                               [](const Rigidbody* x, const Rigidbody* y) { return x->depth_ < y->depth_; });
    bodies_.insert(at, b);
}

void PhysicsWorld::RemoveBody(Rigidbody* b) {
    std::erase(bodies_, b);
}

void PhysicsWorld::RemoveTrigger(Collider* c) {
    std::erase(triggers_, c);
    // The pairs are dropped without an event, so a removed trigger brings no exit calls.
    Forget(c);
}

void PhysicsWorld::Forget(const Collider* c) {
    ObjectId id = c->Id();
    std::erase_if(pairs_, [&](const Pair& p) { return p.trigger == id || p.other == id; });
}

std::vector<Collider*> PhysicsWorld::LooseColliders() const {
    // Works on a copy, so the result stays intact when colliders leave this world while a caller
    // walks it.
    std::vector<Collider*> out = statics_;
    out.insert(out.end(), triggers_.begin(), triggers_.end());
    for (Rigidbody* b : bodies_) {
        out.insert(out.end(), b->colliders_.begin(), b->colliders_.end());
    }
    return out;
}

Collider* PhysicsWorld::ColliderOf(const btCollisionObject* object, int childIndex) {
    switch (object->getUserIndex()) {
    case kBodyObject: {
        auto* body = static_cast<Rigidbody*>(object->getUserPointer());
        // With direct_ set the first collider answers for the whole body, whatever the index.
        // Otherwise the index counts into colliders_, which must therefore keep the order of the
        // compound's children; -1 and indices past the end give null.
        if (body->direct_) {
            return body->colliders_.front();
        }
        if (childIndex >= 0 && size_t(childIndex) < body->colliders_.size()) {
            return body->colliders_[size_t(childIndex)];
        }
        return nullptr;
    }
    case kStaticObject:
    case kTriggerObject:
        return static_cast<Collider*>(object->getUserPointer());
    default:
        return nullptr;
    }
}

void PhysicsWorld::Flush() {
    // Changed colliders are gathered first because detaching and attaching can alter the lists
    // being walked.
    std::vector<Collider*> changed;
    auto check = [&](const std::vector<Collider*>& list) {
        for (Collider* c : list) {
            if (c->KindChanged()) {
                changed.push_back(c);
            }
        }
    };
    check(statics_);
    check(triggers_);
    for (Rigidbody* b : bodies_) {
        check(b->colliders_);
    }
    for (Collider* c : changed) {
        c->Detach();
        c->Attach();
    }
    // Bodies sync after the colliders were attached again, so they see the new set.
    for (Rigidbody* b : bodies_) {
        b->SyncBeforeStep();
    }
    for (Collider* c : statics_) {
        c->SyncStatic();
    }
}

void PhysicsWorld::Step(float dt, std::vector<TriggerEvent>* events) {
    Flush();
    // Joints compare and use the state of their bodies, so they follow Flush.
    for (Joint* j : joints_) {
        j->SyncBeforeStep();
    }
    for (ConstantForce* f : forces_) {
        f->ApplyBeforeStep();
    }
    // The counts start over each step and are complete before the first PrepareStep: two wheels
    // with motor torque on one body give it 2.
    for (Rigidbody* b : bodies_) {
        b->drivenWheels_ = 0;
    }
    for (WheelCollider* w : wheels_) {
        if (w->body_ && w->motorTorque != 0) {
            ++w->body_->drivenWheels_;
        }
    }
    for (WheelCollider* w : wheels_) {
        w->PrepareStep(dt);
    }
    // With one substep at most, and that of length dt, Bullet advances by a single step instead of
    // splitting the time.
    world_->stepSimulation(dt, 1, dt);
    for (Rigidbody* b : bodies_) {
        b->WriteBack();
    }
    for (WheelCollider* w : wheels_) {
        w->FinishStep(dt);
    }
    for (Rigidbody* b : bodies_) {
        b->RecordVersions();
    }
    UpdateTriggers(events);
}

void PhysicsWorld::UpdateTriggers(std::vector<TriggerEvent>* events) {
    for (Collider* t : triggers_) {
        t->SyncTrigger();
    }
    // Every live contact of a trigger is in the dispatcher's manifolds, routed here in one pass.
    std::vector<Pair> now;
    for (int m = 0; m < dispatcher_->getNumManifolds(); ++m) {
        const btPersistentManifold* manifold = dispatcher_->getManifoldByIndexInternal(m);
        // The trigger can be on either side of a manifold, so the side is worked out here and
        // reused for the contact index below.
        bool triggerFirst = manifold->getBody0()->getUserIndex() == kTriggerObject;
        if (!triggerFirst && manifold->getBody1()->getUserIndex() != kTriggerObject) {
            continue;
        }
        auto* trigger = static_cast<Collider*>(
            (triggerFirst ? manifold->getBody0() : manifold->getBody1())->getUserPointer());
        const btCollisionObject* other = triggerFirst ? manifold->getBody1() : manifold->getBody0();
        const Rigidbody* rides = trigger->AttachedRigidbody();
        for (int p = 0; p < manifold->getNumContacts(); ++p) {
            const btManifoldPoint& pt = manifold->getContactPoint(p);
            // Bullet also keeps points that are close but not touching; a positive distance is a
            // gap and doesn't count.
            if (pt.getDistance() > 0) {
                continue;
            }
            Collider* c = ColliderOf(other, triggerFirst ? pt.m_index1 : pt.m_index0);
            // A trigger that belongs to a body ignores that body's own colliders. One without a
            // body reports whatever collider it touches.
            if (c && (!rides || c->AttachedRigidbody() != rides)) {
                now.push_back(Pair{trigger->Id(), c->Id(), Ref<Collider>(trigger), Ref<Collider>(c)});
            }
        }
    }
    auto less = [](const Pair& a, const Pair& b) { return PairLess(a.trigger, a.other, b.trigger, b.other); };
    auto same = [](const Pair& a, const Pair& b) { return a.trigger == b.trigger && a.other == b.other; };
    std::sort(now.begin(), now.end(), less);
    // A pair can have several contact points; sorting puts the repeats side by side, as unique
    // needs.
    now.erase(std::unique(now.begin(), now.end(), same), now.end());
    // pairs_ is sorted too: one merge pass finds the entries and the exits.
    size_t i = 0, j = 0;
    // If pairs_ holds A and B and now holds B and C, A sorts first and gives an exit, B matches
    // and gives nothing, and C gives an enter.
    while (i < pairs_.size() || j < now.size()) {
        if (j == now.size() || (i < pairs_.size() && less(pairs_[i], now[j]))) {
            events->push_back(TriggerEvent{pairs_[i].triggerRef, pairs_[i].otherRef, false});
            ++i;
        } else if (i == pairs_.size() || less(now[j], pairs_[i])) {
            events->push_back(TriggerEvent{now[j].triggerRef, now[j].otherRef, true});
            ++j;
        } else {
            ++i;
            ++j;
        }
    }
    pairs_ = std::move(now);
}

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                           RaycastHit* hit, const btCollisionObject* ignore, const Transform* ignoredTree) {
    Vector3 dir = direction.Normalized();
    // Writing the distance test as a negation also turns away NaN.
    if (dir.SqrMagnitude() == 0 || !origin.IsFinite() || !(maxDistance > 0)) {
        return false;
    }
    // Keeps the end point finite when maxDistance is infinite.
    float length = std::min(maxDistance, kMaxRayLength);
    btVector3 from = bt::Vec(origin);
    btVector3 to = bt::Vec(origin + dir * length);
    RayCallback cb(from, to);
    cb.ignore = ignore;
    cb.ignoredTree = ignoredTree;
    // Takes the trigger bit out of the mask, so rays pass through triggers.
    cb.m_collisionFilterMask = kAllGroups ^ kTriggerGroup;
    // The default sub-simplex cast drifts by centimetres on long ground slabs.
    cb.m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    world_->rayTest(from, to, cb);
    // hasHit tests m_collisionObject, which HitBox sets as well, so boxes count here.
    if (!cb.hasHit()) {
        return false;
    }
    if (hit) {
        hit->point = bt::Vec(cb.m_hitPointWorld);
        hit->normal = bt::Vec(cb.m_hitNormalWorld).Normalized();
        // The fraction refers to the shortened ray: 0.25 of a 40 m ray is 10 m.
        hit->distance = cb.m_closestHitFraction * length;
        hit->collider = ColliderOf(cb.m_collisionObject, cb.childIndex);
        hit->rigidbody = cb.m_collisionObject->getUserIndex() == kBodyObject
                             ? static_cast<Rigidbody*>(cb.m_collisionObject->getUserPointer())
                             : nullptr;
    }
    return true;
}

} // namespace kivrana
