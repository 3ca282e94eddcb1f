/*
 * Keeps a Bullet constraint in line with a joint component. Enabling only registers the joint with
 * a world; SyncBeforeStep then builds the constraint once the bodies it needs are in that world,
 * rebuilds it when something it was built from changes, and removes it when a body is missing.
 * Build and Remove also add and drop the joint as a user of its bodies, and BodyLeaving takes the
 * constraint down through the same Remove.
 */
#include "platform/physics/Joint.h"

#include "platform/core/GameObject.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/PhysicsModule.h"
#include "platform/physics/PhysicsWorld.h"

namespace kivrana {

Joint::Joint() = default;

Joint::~Joint() {
    Remove();
    if (world_) {
        world_->RemoveJoint(this);
    }
}

void Joint::OnEnabled() {
    if (world_) {
        return;
    }
    PhysicsModule* module = PhysicsModule::Find();
    world_ = module ? module->WorldFor(GetGameObject()) : nullptr;
    if (world_) {
        world_->AddJoint(this);
    }
}

void Joint::OnDisabled() {
    // Has to run while world_ is still set, since Remove takes the constraint out through it.
    Remove();
    if (world_) {
        world_->RemoveJoint(this);
        world_ = nullptr;
    }
}

void Joint::SyncBeforeStep() {
    Rigidbody* own = Rigidbody::AttachedOn(GetGameObject());
    // An empty id asks for the world. An id that no longer leads to a body gives a null other with
    // toWorld false, so the joint doesn't pin itself to the world by mistake.
    bool toWorld = connectedBody.id == ObjectId{};
    Rigidbody* other = toWorld ? nullptr : connectedBody.Get();
    bool ready = own && own->inWorld_ && own->world_ == world_ &&
                 (toWorld || (other && other != own && other->inWorld_ && other->world_ == world_));
    if (!ready) {
        // Also the end of a joint whose connected body was destroyed: it stays inert.
        Remove();
        return;
    }
    // These are the values Build saved; a difference makes the constraint's frames or structure
    // stale. The rebuild takes the current poses as the new rest pose.
    if (constraint_ &&
        (own != builtOwn_ || other != builtOther_ || own->frameGeneration_ != builtOwnGeneration_ ||
         (other && other->frameGeneration_ != builtOtherGeneration_) || StructureKey() != builtKey_ ||
         !(anchor == builtAnchor_))) {
        Remove();
    }
    if (!constraint_) {
        Build(*own, other);
    }
    // Also runs right after Build, so a new constraint has its limits before it is first solved.
    WakeOnChange(*own, other, UpdateConstraint(*constraint_));
}

void Joint::WakeOnChange(Rigidbody& own, Rigidbody* other, bool limitsChanged) {
    bool moved = own.placements_ != ownPlacements_ || (other && other->placements_ != otherPlacements_);
    ownPlacements_ = own.placements_;
    otherPlacements_ = other ? other->placements_ : 0;
    if (limitsChanged || moved) {
        own.WakeUp();
        if (other) {
            other->WakeUp();
        }
    }
}

void Joint::Build(Rigidbody& own, Rigidbody* other) {
    Transform* t = GetTransform();
    btTransform anchorWorld = bt::Pose(t->TransformPoint(anchor), t->Rotation());
    // Both frames describe the same world pose, so the constraint starts without error. With the
    // body at x = 2 and the anchor at x = 5, both unrotated, frameA sits at x = 3, and frameB for
    // the world at x = 5.
    btTransform frameA = own.body_->getWorldTransform().inverse() * anchorWorld;
    btRigidBody& b = other ? *other->body_ : btTypedConstraint::getFixedBody();
    btTransform frameB = other ? other->body_->getWorldTransform().inverse() * anchorWorld : anchorWorld;
    constraint_ = CreateConstraint(*own.body_, b, frameA, frameB);
    // The second argument turns off collisions between the two linked bodies.
    world_->Bullet().addConstraint(constraint_.get(), true);
    own.AddUser(this);
    own.body_->activate(true);
    if (other) {
        other->AddUser(this);
        other->body_->activate(true);
    }
    builtOwn_ = &own;
    builtOther_ = other;
    builtOwnGeneration_ = own.frameGeneration_;
    builtOtherGeneration_ = other ? other->frameGeneration_ : 0;
    builtKey_ = StructureKey();
    builtAnchor_ = anchor;
}

void Joint::Remove() {
    if (!constraint_) {
        return;
    }
    // Bullet keeps a plain pointer to the constraint, so it must leave the world before it is
    // freed. The bodies are woken afterwards so that a sleeping one reacts to losing its support.
    world_->Bullet().removeConstraint(constraint_.get());
    constraint_.reset();
    for (Rigidbody* rb : {builtOwn_, builtOther_}) {
        if (rb) {
            rb->RemoveUser(this);
            rb->WakeUp();
        }
    }
    builtOwn_ = builtOther_ = nullptr;
}

void Joint::BodyLeaving(Rigidbody& body) {
    (void)body;
    Remove();
}

} // namespace kivrana
