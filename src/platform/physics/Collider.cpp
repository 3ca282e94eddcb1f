/*
 * Ties a collider's lifetime to the physics world. Attach puts it in one of three roles: a part of
 * a Rigidbody, a static body of its own, or a trigger object; Detach undoes whichever was chosen.
 * For the last two, SyncStatic and SyncTrigger compare the transform version and the built values
 * with the current ones, and touch Bullet only when something differs. Both need an attached
 * collider of their kind.
 */
#include "platform/physics/Collider.h"

#include "platform/core/GameObject.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/PhysicsModule.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

#include <cmath>

namespace kivrana {
namespace {

Vector3 Abs(const Vector3& v) {
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}

} // namespace

Collider::Collider() = default;

Collider::~Collider() {
    // Does nothing if disabling already detached it, since world_ is then null.
    Detach();
}

Rigidbody* Collider::AttachedRigidbody() const {
    // A trigger rides on a body without belonging to it, so it looks the body up afresh.
    return trigger_ ? FindOwnerBody() : body_;
}

bool Collider::WorldBounds(Vector3* min, Vector3* max) const {
    if (!shape_) {
        return false;
    }
    btVector3 lo, hi;
    shape_->getAabb(ShapeWorldPose(), lo, hi);
    // Mirroring Z swaps the box's near and far faces.
    *min = {lo.x(), lo.y(), -hi.z()};
    *max = {hi.x(), hi.y(), -lo.z()};
    return true;
}

void Collider::OnEnabled() {
    Attach();
}

void Collider::OnDisabled() {
    Detach();
}

bool Collider::Validate(std::string* problem) const {
    if (!std::isfinite(friction) || friction < 0) {
        *problem = "friction must be a number of at least 0";
        return false;
    }
    return ValidateShape(problem);
}

Rigidbody* Collider::FindOwnerBody() const {
    return Rigidbody::AttachedAbove(GetTransform());
}

Vector3 Collider::WorldScale() const {
    // A mirrored object has negative scale, which would give shapes negative sizes.
    return Abs(GetTransform()->LossyScale());
}

btTransform Collider::ShapeWorldPose() const {
    Transform* t = GetTransform();
    // Scale moves the centre here but is otherwise left out of the pose, because the shape is
    // already built at world scale.
    return bt::Pose(t->TransformPoint(Center()), t->Rotation());
}

bool Collider::NeedsNewShape() const {
    // Friction does not affect the shape, but SyncStatic applies it only on its rebuild path, so a
    // change must count here.
    return !shape_ || builtParams_ != ShapeParams() || !(builtScale_ == WorldScale()) ||
           builtFriction_ != friction;
}

void Collider::BuildShape(ShapeUse use) {
    builtParams_ = ShapeParams();
    builtScale_ = WorldScale();
    builtTrigger_ = isTrigger;
    builtFriction_ = friction;
    shape_ = CreateShape(builtScale_, use);
}

void Collider::Attach() {
    if (world_) {
        return;
    }
    PhysicsModule* module = PhysicsModule::Find();
    // With no module or world the collider stays unattached, and a later Attach can try again.
    world_ = module ? module->WorldFor(GetGameObject()) : nullptr;
    if (!world_) {
        return;
    }
    // A part of a body gets no Bullet object of its own here; a trigger skips the lookup, so body_
    // stays null for it.
    if (Rigidbody* owner = isTrigger ? nullptr : FindOwnerBody()) {
        body_ = owner;
        body_->AddCollider(this);
        return;
    }
    BuildShape(isTrigger ? ShapeUse::Trigger : ShapeUse::Static);
    btTransform pose = ShapeWorldPose();
    syncedVersion_ = GetTransform()->Version();
    if (isTrigger) {
        trigger_ = std::make_unique<btCollisionObject>();
        trigger_->setCollisionShape(shape_.get());
        trigger_->setWorldTransform(pose);
        trigger_->setUserIndex(kTriggerObject);
        trigger_->setUserPointer(this);
        trigger_->setCollisionFlags(trigger_->getCollisionFlags() |
                                    btCollisionObject::CF_NO_CONTACT_RESPONSE);
        world_->Bullet().addCollisionObject(trigger_.get(), kTriggerGroup, kDynamicGroup | kKinematicGroup);
        world_->AddTrigger(this);
        return;
    }
    // Zero mass makes the body static in Bullet.
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, shape_.get());
    info.m_startWorldTransform = pose;
    info.m_friction = friction;
    static_ = std::make_unique<btRigidBody>(info);
    static_->setUserIndex(kStaticObject);
    static_->setUserPointer(this);
    static_->setCollisionFlags(static_->getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
    movingStatic_ = false;
    // The XOR takes the static and kinematic groups out of the mask, so level geometry is not
    // tested against itself.
    world_->Bullet().addRigidBody(static_.get(), kStaticGroup, kAllGroups ^ kStaticGroup ^ kKinematicGroup);
    world_->AddStatic(this);
}

void Collider::Detach() {
    if (!world_) {
        return;
    }
    PhysicsWorld* world = world_;
    // Cleared before the calls below, so a nested Detach returns at once.
    world_ = nullptr;
    world->Forget(this);
    if (trigger_) {
        world->Bullet().removeCollisionObject(trigger_.get());
        world->RemoveTrigger(this);
        trigger_.reset();
    } else if (static_) {
        world->Bullet().removeRigidBody(static_.get());
        world->RemoveStatic(this);
        static_.reset();
    } else if (body_) {
        body_->RemoveCollider(this);
    }
    body_ = nullptr;
    // Released last, because the Bullet objects removed above point to it.
    shape_.reset();
}

void Collider::SyncStatic() {
    bool newShape = NeedsNewShape();
    uint64_t version = GetTransform()->Version();
    if (!newShape && version == syncedVersion_) {
        return;
    }
    bool moved = version != syncedVersion_;
    syncedVersion_ = version;
    // Bullet fixes the collision group when a body is added, so becoming kinematic takes a removal
    // and a new add. That happens on the first move only; later moves skip to the pose update, and
    // movingStatic_ stays set until the next Attach.
    if (newShape || (moved && !movingStatic_)) {
        // Once moved by code it is a kinematic part: it carries velocity into contacts and wakes sleepers.
        movingStatic_ = movingStatic_ || moved;
        world_->Bullet().removeRigidBody(static_.get());
        if (newShape) {
            BuildShape(ShapeUse::Static);
            static_->setCollisionShape(shape_.get());
            static_->setFriction(friction);
        }
        if (movingStatic_) {
            static_->setCollisionFlags(static_->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        }
        world_->Bullet().addRigidBody(static_.get(), movingStatic_ ? kKinematicGroup : kStaticGroup,
                                      kAllGroups ^ kStaticGroup ^ kKinematicGroup);
    }
    static_->setWorldTransform(ShapeWorldPose());
    static_->activate(true);
    // Refreshes the broadphase box, which would otherwise still describe the old place.
    world_->Bullet().updateSingleAabb(static_.get());
}

void Collider::SyncTrigger() {
    bool newShape = NeedsNewShape();
    uint64_t version = GetTransform()->Version();
    if (!newShape && version == syncedVersion_) {
        return;
    }
    syncedVersion_ = version;
    // A plain move keeps the object in the world; only a new shape needs the removal and
    // re-adding.
    if (newShape) {
        world_->Bullet().removeCollisionObject(trigger_.get());
        BuildShape(ShapeUse::Trigger);
        trigger_->setCollisionShape(shape_.get());
        world_->Bullet().addCollisionObject(trigger_.get(), kTriggerGroup, kDynamicGroup | kKinematicGroup);
    }
    trigger_->setWorldTransform(ShapeWorldPose());
    world_->Bullet().updateSingleAabb(trigger_.get());
}

} // namespace kivrana
