/*
 * Ties a component's fields and transform to a Bullet rigid body whose origin sits at the centre
 * of mass. Enabling creates the body with an empty shape and marks it dirty; SyncBeforeStep then
 * builds the compound from the attached colliders and enters the body into the Bullet world. After
 * that, SyncBeforeStep carries changed fields and transforms into Bullet, while WriteBack returns
 * the simulated pose and RecordVersions marks it as seen. Those version numbers tell moves made by
 * code from the simulation's own. The fields hold what is wanted, applied_ what was last handed to
 * Bullet.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/core/GameObject.h"
#include "platform/core/Register.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsModule.h"
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

namespace kivrana {
namespace {

constexpr float kSleepLinear = 0.02f;     // m/s
constexpr float kSleepAngular = 0.03f;    // rad/s
constexpr float kTeleportDistance = 1.0f; // m in one step: a kinematic jump, not a push

// Our drag removes drag * dt of the velocity per step; Bullet damps by (1 - d)^dt.
float BulletDamping(float drag) {
    // Solves (1 - d)^dt = 1 / (1 + drag * dt) for d. With a step of 0.02 s, drag 1 gives 1 / 1.02
    // = 0.980 per step, 0.980^50 = 0.37 per second, so d is about 0.63.
    float perStep = 1.0f / (1.0f + std::max(drag, 0.0f) * Clock::kPhysicsStep);
    return std::clamp(1.0f - std::pow(perStep, 1.0f / Clock::kPhysicsStep), 0.0f, 1.0f);
}

// Counts ancestors: 0 for a root, 2 for a grandchild.
int Depth(const Transform* t) {
    int d = 0;
    for (const Transform* p = t->Parent(); p; p = p->Parent()) {
        ++d;
    }
    return d;
}

bool Near(const btTransform& a, const btTransform& b) {
    constexpr float kEps = 1e-6f;
    // Origins must lie within 1e-6 of each other. The absolute dot product is needed because q and
    // -q are the same rotation, with a dot of -1.
    return (a.getOrigin() - b.getOrigin()).length2() < kEps * kEps &&
           std::fabs(std::fabs(a.getRotation().dot(b.getRotation())) - 1.0f) < kEps;
}

bool Finite(float v) {
    return std::isfinite(v);
}

} // namespace

Rigidbody::Rigidbody() = default;

// Skips bodies that are not attached, so a disabled Rigidbody does not hide an attached one on the
// same object.
Rigidbody* Rigidbody::AttachedOn(const GameObject* object) {
    for (const auto& c : object->Components()) {
        if (auto* rb = dynamic_cast<Rigidbody*>(c.get()); rb && rb->Attached()) {
            return rb;
        }
    }
    return nullptr;
}

// The search starts at t itself, so a body on the same object wins over one further up. A null t
// gives null.
Rigidbody* Rigidbody::AttachedAbove(const Transform* t) {
    for (; t; t = t->Parent()) {
        if (Rigidbody* rb = AttachedOn(t->GetGameObject())) {
            return rb;
        }
    }
    return nullptr;
}

Rigidbody::~Rigidbody() {
    // Must run before the loop: it still needs ignoring_ to clear the Bullet-side ignore entries.
    // The loop then takes this address out of the other bodies' lists.
    OnDisabled();
    for (Rigidbody* other : ignoring_) {
        std::erase(other->ignoring_, this);
    }
}

bool Rigidbody::Validate(std::string* problem) const {
    // The finite test is needed besides the comparison, since NaN <= 0 is false and would pass.
    if (!Finite(mass) || mass <= 0) {
        *problem = "mass must be a number above 0";
        return false;
    }
    if (!Finite(drag) || drag < 0 || !Finite(angularDrag) || angularDrag < 0) {
        *problem = "drag and angularDrag must be numbers of at least 0";
        return false;
    }
    if (!centerOfMass.IsFinite()) {
        *problem = "centerOfMass must be finite";
        return false;
    }
    return true;
}

Rigidbody::Settings Rigidbody::Current() const {
    // Bullet takes mass 0 as immovable, so a dynamic body gets at least 1e-4.
    return Settings{std::max(mass, 1e-4f), drag,           angularDrag, useGravity,
                    isKinematic,           freezeRotation, centerOfMass};
}

btTransform Rigidbody::PoseFromTransform() const {
    Transform* t = GetTransform();
    Quaternion q = t->Rotation();
    // Bullet's origin is the centre of mass, not the transform's position: position (0, 1, 0), no
    // rotation and centre (0, -0.5, 0) give (0, 0.5, 0). It reads applied_, not the field, so the
    // pose agrees with the shape already built; WriteBack is the inverse.
    return bt::Pose(t->Position() + q * applied_.centerOfMass, q);
}

void Rigidbody::OnEnabled() {
    if (body_) {
        return;
    }
    PhysicsModule* module = PhysicsModule::Find();
    world_ = module ? module->WorldFor(GetGameObject()) : nullptr;
    // Without a world the component stays unattached: body_ is null and the methods that need
    // Bullet do nothing or return zero.
    if (!world_) {
        return;
    }
    depth_ = Depth(GetTransform());
    applied_ = Current();
    compound_ = std::make_unique<btCompoundShape>();
    btRigidBody::btRigidBodyConstructionInfo info(applied_.mass, nullptr, compound_.get());
    body_ = std::make_unique<btRigidBody>(info);
    body_->setUserIndex(kBodyObject);
    body_->setUserPointer(this);
    // Makes Bullet call the global contact-added callback for this body's contacts.
    body_->setCollisionFlags(body_->getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
    // Otherwise addRigidBody would overwrite the gravity that ApplySettings chose for this body
    // each time Enter runs.
    body_->setFlags(body_->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body_->setSleepingThresholds(kSleepLinear, kSleepAngular);
    // Ignored pairs outlive a disable, but the Bullet body is new and knows none of them. Where
    // the other side has no body yet, its own OnEnabled completes the pair.
    for (Rigidbody* other : ignoring_) {
        ApplyIgnore(*other, true);
    }
    // The body is not in the Bullet world yet; RebuildShape enters it once it has a shape and a
    // pose.
    shapeDirty_ = true;
    world_->AddBody(this);
    // Colliders already standing as static (or on a body above) now belong to this body.
    ForEachInTree(GetGameObject(), [&](GameObject* o) {
        for (Collider* c : o->GetComponents<Collider>()) {
            if (c->world_ && c->FindOwnerBody() != c->body_) {
                c->Detach();
                c->Attach();
            }
        }
    });
}

void Rigidbody::OnDisabled() {
    if (!body_) {
        return;
    }
    // Iterates over a copy, so a user may call RemoveUser from BodyLeaving without upsetting the
    // loop.
    std::vector<User*> users = users_;
    for (User* u : users) {
        u->BodyLeaving(*this);
    }
    users_.clear();
    // The others' lists must not keep the address of the Bullet body that goes now.
    for (Rigidbody* other : ignoring_) {
        // Only Bullet's entries are cleared; ignoring_ stays as it is, so enabling again restores
        // the pairs.
        ApplyIgnore(*other, false);
    }
    // Bullet holds a raw pointer to the body, so it must be out of the world before body_ is
    // reset.
    Leave();
    world_->RemoveBody(this);
    // The list is moved out first because Attach below may hand colliders to another body. Their
    // shapes are freed only after the body and the compound that point to them.
    std::vector<Collider*> colliders = std::move(colliders_);
    colliders_.clear();
    body_.reset();
    compound_.reset();
    world_ = nullptr;
    for (Collider* c : colliders) {
        c->world_ = nullptr;
        c->body_ = nullptr;
        c->shape_.reset();
        // Colliders that are still active find a new owner, or none, now that this body is gone.
        if (c->IsActiveAndEnabled()) {
            c->Attach();
        }
    }
}

void Rigidbody::AddCollider(Collider* c) {
    colliders_.push_back(c);
    shapeDirty_ = true;
}

void Rigidbody::RemoveCollider(Collider* c) {
    std::erase(colliders_, c);
    shapeDirty_ = true;
    // The collider's shape goes with it: Bullet must not hold it until the rebuild.
    compound_ = std::make_unique<btCompoundShape>();
    body_->setCollisionShape(compound_.get());
    direct_ = false;
}

void Rigidbody::AddUser(User* u) {
    // Keeps users unique, so each gets one BodyLeaving call.
    if (std::find(users_.begin(), users_.end(), u) == users_.end()) {
        users_.push_back(u);
    }
}

void Rigidbody::RemoveUser(User* u) {
    std::erase(users_, u);
}

void Rigidbody::Enter() {
    if (inWorld_) {
        return;
    }
    // Bullet needs each side's group in the other's mask. The kinematic mask is -1 ^ 2 ^ 4 = -7,
    // every bit except static and kinematic, so such a part still meets dynamic bodies and
    // triggers.
    if (applied_.isKinematic) {
        world_->Bullet().addRigidBody(body_.get(), kKinematicGroup,
                                      kAllGroups ^ kStaticGroup ^ kKinematicGroup);
    } else {
        world_->Bullet().addRigidBody(body_.get(), kDynamicGroup, kAllGroups);
    }
    body_->activate(true);
    inWorld_ = true;
}

// Does nothing when the body is already out, so callers need not check. Pair it with Enter around
// changes that Bullet reads only on insertion.
void Rigidbody::Leave() {
    if (inWorld_) {
        world_->Bullet().removeRigidBody(body_.get());
        inWorld_ = false;
    }
}

void Rigidbody::UpdateMassProperties() {
    if (applied_.isKinematic) {
        // Mass 0 means an inverse mass of 0: contacts cannot push a kinematic body.
        body_->setMassProps(0, btVector3(0, 0, 0));
        body_->updateInertiaTensor();
        return;
    }
    float m = applied_.mass;
    // Without colliders there are no bounds to measure, so this is a solid cube of side 1: m * (1
    // + 1) / 12 = m / 6. Zero inertia would stop the body from turning under torque.
    btVector3 inertia(m / 6.0f, m / 6.0f, m / 6.0f);
    if (!colliders_.empty()) {
        // Box of the shape's bounds, moved to the centre of mass by the parallel-axis rule.
        btVector3 lo, hi;
        body_->getCollisionShape()->getAabb(btTransform::getIdentity(), lo, hi);
        btVector3 e = hi - lo;
        btVector3 c = (hi + lo) * 0.5f;
        // Mass 12 and extents (2, 1, 4) give (17, 20, 5) about the box's own centre. If that
        // centre lies 1 above the centre of mass, x and z gain 12 * 1 each: (29, 20, 17).
        inertia = btVector3(e.y() * e.y() + e.z() * e.z(), e.x() * e.x() + e.z() * e.z(),
                            e.x() * e.x() + e.y() * e.y()) *
                      (m / 12.0f) +
                  btVector3(c.y() * c.y() + c.z() * c.z(), c.x() * c.x() + c.z() * c.z(),
                            c.x() * c.x() + c.y() * c.y()) *
                      m;
    }
    body_->setMassProps(m, inertia);
    body_->updateInertiaTensor();
}

void Rigidbody::ApplySettings() {
    // Both switches must be read before applied_ is overwritten on the next lines.
    bool becameKinematic = applied_.isKinematic != isKinematic && isKinematic;
    bool becameDynamic = applied_.isKinematic != isKinematic && !isKinematic;
    applied_ = Current();
    int flags = body_->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    body_->setCollisionFlags(applied_.isKinematic ? flags | btCollisionObject::CF_KINEMATIC_OBJECT : flags);
    UpdateMassProperties();
    body_->setDamping(BulletDamping(applied_.drag), BulletDamping(applied_.angularDrag));
    body_->setGravity(applied_.useGravity && !applied_.isKinematic ? btVector3(0, Physics::kGravity, 0)
                                                                   : btVector3(0, 0, 0));
    body_->setAngularFactor(applied_.freezeRotation ? 0.0f : 1.0f);
    // A zero angular factor only blocks new torque; spin the body already has must be cleared
    // here.
    if (applied_.freezeRotation || becameDynamic || becameKinematic) {
        body_->setAngularVelocity(btVector3(0, 0, 0));
    }
    if (becameDynamic || becameKinematic) {
        body_->setLinearVelocity(btVector3(0, 0, 0));
        // A part switched to kinematic goes where its transform says at once, without a push.
        btTransform pose = PoseFromTransform();
        body_->setWorldTransform(pose);
        // Bullet derives a kinematic body's velocity from the gap between this pose and the world
        // transform. Equal poses mean no velocity.
        body_->setInterpolationWorldTransform(pose);
    }
}

void Rigidbody::RebuildShape() {
    Leave();
    // Must come before PoseFromTransform, which reads the applied centre; the children are placed
    // relative to that pose.
    applied_.centerOfMass = centerOfMass;
    btTransform pose = PoseFromTransform();
    btTransform toLocal = pose.inverse();
    auto compound = std::make_unique<btCompoundShape>(true, int(colliders_.size()));
    for (Collider* c : colliders_) {
        if (c->NeedsNewShape()) {
            c->BuildShape(ShapeUse::Body);
        }
        // Child i always belongs to colliders_[i]; SyncChildren relies on the matching order.
        compound->addChildShape(toLocal * c->ShapeWorldPose(), c->shape_.get());
        c->syncedVersion_ = c->GetTransform()->Version();
    }
    // A lone collider at the centre of mass needs no compound: contacts against it are cheaper.
    direct_ = colliders_.size() == 1 && Near(compound->getChildTransform(0), btTransform::getIdentity());
    // The body gets its new shape before the old compound is freed by the move below, and before
    // ApplySettings, which measures this shape for the inertia.
    body_->setCollisionShape(direct_ ? colliders_[0]->shape_.get() : compound.get());
    compound_ = std::move(compound);
    ApplySettings();
    body_->setWorldTransform(pose);
    body_->setInterpolationWorldTransform(pose);
    ++placements_;
    // Marks the transform as seen, so the next SyncBeforeStep does not place the body a second
    // time.
    syncedVersion_ = GetTransform()->Version();
    shapeDirty_ = false;
    Enter();
}

void Rigidbody::SyncChildren() {
    btTransform toLocal;
    bool haveLocal = false;
    bool changed = false;
    for (size_t i = 0; i < colliders_.size(); ++i) {
        Collider* c = colliders_[i];
        if (c->NeedsNewShape()) {
            RebuildShape();
            return;
        }
        uint64_t v = c->GetTransform()->Version();
        if (v == c->syncedVersion_) {
            continue;
        }
        c->syncedVersion_ = v;
        if (!haveLocal) {
            // Computed at most once per call, and only if some collider's version has changed.
            toLocal = PoseFromTransform().inverse();
            haveLocal = true;
        }
        btTransform local = toLocal * c->ShapeWorldPose();
        if (direct_ && !Near(local, btTransform::getIdentity())) {
            RebuildShape(); // the lone collider moved off the centre of mass: it needs the compound now
            return;
        }
        // A collider that moved along with its body has a new version but the same local pose, so
        // it costs no update. The false argument postpones the bounds to one recalculation after
        // the loop.
        if (!Near(local, compound_->getChildTransform(int(i)))) {
            compound_->updateChildTransform(int(i), local, false);
            changed = true;
        }
    }
    if (changed) {
        compound_->recalculateLocalAabb();
        body_->activate(true);
        // Refreshes the broadphase box at once, so queries made before the next step find the new
        // shape.
        world_->Bullet().updateSingleAabb(body_.get());
    }
}

void Rigidbody::SyncBeforeStep() {
    Settings s = Current();
    // Every child pose is relative to the centre of mass, so a new centre needs a full rebuild
    // rather than new settings.
    if (!(s.centerOfMass == applied_.centerOfMass)) {
        ++frameGeneration_;
        shapeDirty_ = true;
    }
    if (shapeDirty_) {
        RebuildShape();
        return;
    }
    if (!(s == applied_)) {
        // Group and mask are chosen in Enter, so a body that turns kinematic or dynamic has to be
        // taken out and added again.
        Leave();
        ApplySettings();
        Enter();
        syncedVersion_ = GetTransform()->Version();
    }
    SyncChildren();
    uint64_t version = GetTransform()->Version();
    // An unchanged version means no code moved the transform since it was last recorded, so the
    // simulated pose stands.
    if (version == syncedVersion_) {
        return;
    }
    syncedVersion_ = version;
    ++placements_;
    btTransform target = PoseFromTransform();
    // For a kinematic body, the old interpolation pose is kept on short moves so that Bullet sees
    // a speed and pushes: 0.1 m in a 0.02 s step is 5 m/s. A 3 m move would become 150 m/s, so it
    // counts as a jump and pushes nothing.
    bool jump = (target.getOrigin() - body_->getWorldTransform().getOrigin()).length() > kTeleportDistance;
    body_->setWorldTransform(target);
    if (!applied_.isKinematic || jump) {
        // Moved by code: a dynamic body goes there with its velocity kept.
        body_->setInterpolationWorldTransform(target);
    }
    body_->activate(true);
    world_->Bullet().updateSingleAabb(body_.get());
}

void Rigidbody::WriteBack() {
    // Kinematic bodies are led by their transform, and sleeping ones have not moved, so neither is
    // written.
    if (applied_.isKinematic || !inWorld_ || !body_->isActive()) {
        return;
    }
    const btTransform& w = body_->getWorldTransform();
    Quaternion q = bt::Rot(w.getRotation());
    // Undoes PoseFromTransform: origin (0, 0.5, 0) minus centre (0, -0.5, 0) gives position (0, 1,
    // 0) again.
    GetTransform()->SetPositionAndRotation(bt::Vec(w.getOrigin()) - q * applied_.centerOfMass, q);
}

// Has to run after the poses are written back. Otherwise the next SyncBeforeStep would take the
// simulation's own result for a move by code, and place and wake the body each step.
void Rigidbody::RecordVersions() {
    if (applied_.isKinematic) {
        return; // a kinematic part under a moving body must follow it next step
    }
    syncedVersion_ = GetTransform()->Version();
    for (Collider* c : colliders_) {
        c->syncedVersion_ = c->GetTransform()->Version();
    }
}

Vector3 Rigidbody::Velocity() const {
    return body_ ? bt::Vec(body_->getLinearVelocity()) : Vector3::Zero();
}

void Rigidbody::SetVelocity(const Vector3& v) {
    // Non-finite values are dropped, as one NaN would spread through the solver. Without a body
    // the call is lost, not stored for later.
    if (body_ && v.IsFinite()) {
        body_->setLinearVelocity(bt::Vec(v));
        body_->activate(true);
    }
}

Vector3 Rigidbody::AngularVelocity() const {
    // Spin and torque go through bt::Axial in both directions, while linear vectors use bt::Vec;
    // keep the two apart.
    return body_ ? bt::Axial(body_->getAngularVelocity()) : Vector3::Zero();
}

void Rigidbody::SetAngularVelocity(const Vector3& w) {
    if (body_ && w.IsFinite()) {
        body_->setAngularVelocity(bt::Axial(w));
        body_->activate(true);
    }
}

// Gives the bounds in the body's own axes, relative to the transform's position. On false, min and
// max are left untouched.
bool Rigidbody::LocalBounds(Vector3* min, Vector3* max) {
    if (!body_) {
        return false;
    }
    // Brings pending shape changes into Bullet first, so that the bounds are current.
    world_->Flush();
    if (shapeDirty_ || colliders_.empty()) {
        return false;
    }
    btVector3 lo, hi;
    body_->getCollisionShape()->getAabb(btTransform::getIdentity(), lo, hi);
    // The shape's frame sits at the centre of mass.
    *min = bt::Vec(lo) + applied_.centerOfMass;
    *max = bt::Vec(hi) + applied_.centerOfMass;
    return true;
}

Vector3 Rigidbody::WorldCenterOfMass() const {
    Transform* t = GetTransform();
    // Uses the field rather than applied_, so it works without a body and shows a new centre
    // before the rebuild.
    return t->Position() + t->Rotation() * centerOfMass;
}

Vector3 Rigidbody::GetPointVelocity(const Vector3& worldPoint) const {
    if (!body_) {
        return Vector3::Zero();
    }
    btVector3 rel = bt::Vec(worldPoint) - body_->getCenterOfMassPosition();
    // Linear velocity plus spin crossed with the offset from the centre of mass: at 2 rad/s, a
    // point 3 m off the axis gains 6 m/s.
    return bt::Vec(body_->getVelocityInLocalPoint(rel));
}

void Rigidbody::IgnoreCollision(Rigidbody& other, bool ignore) {
    const bool ignored = std::find(ignoring_.begin(), ignoring_.end(), &other) != ignoring_.end();
    // Stops a body from ignoring itself and a pair from being listed twice. Both lists change
    // together, so looking in one is enough.
    if (&other == this || ignored == ignore) {
        return;
    }
    if (ignore) {
        ignoring_.push_back(&other);
        other.ignoring_.push_back(this);
    } else {
        std::erase(ignoring_, &other);
        std::erase(other.ignoring_, this);
    }
    ApplyIgnore(other, ignore);
    if (inWorld_) {
        // Out and in again: the broadphase drops the pair's old contacts and finds it anew.
        Leave();
        Enter();
    }
}

void Rigidbody::ApplyIgnore(Rigidbody& other, bool ignore) {
    if (body_ && other.body_) {
        body_->setIgnoreCollisionCheck(other.body_.get(), ignore);
        other.body_->setIgnoreCollisionCheck(body_.get(), ignore);
    }
}

void Rigidbody::Apply(const Vector3& force, const Vector3* worldPoint, ForceMode mode) {
    if (!Dynamic() || !force.IsFinite()) {
        return;
    }
    btVector3 f = bt::Vec(force);
    if (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange) {
        // Bullet divides by mass, so multiplying first cancels it: acceleration 3 on mass 4 is a
        // force of 12.
        f *= applied_.mass;
    }
    // The lever arm is measured from the centre of mass; a zero arm gives a push without torque.
    btVector3 rel = worldPoint ? bt::Vec(*worldPoint) - body_->getCenterOfMassPosition() : btVector3(0, 0, 0);
    // Forces gather in Bullet until the step uses them up; impulses change the velocity at once.
    if (mode == ForceMode::Force || mode == ForceMode::Acceleration) {
        body_->applyForce(f, rel);
    } else {
        body_->applyImpulse(f, rel);
    }
    body_->activate(true);
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    Apply(force, nullptr, mode);
}

void Rigidbody::AddRelativeForce(const Vector3& localForce, ForceMode mode) {
    Apply(GetTransform()->TransformDirection(localForce), nullptr, mode);
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& worldPoint, ForceMode mode) {
    Apply(force, &worldPoint, mode);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    if (!Dynamic() || !torque.IsFinite()) {
        return;
    }
    btVector3 t = bt::Axial(torque);
    switch (mode) {
    case ForceMode::Force:
        body_->applyTorque(t);
        break;
    case ForceMode::Impulse:
        body_->applyTorqueImpulse(t);
        break;
    case ForceMode::Acceleration:
        // The two mass-independent modes skip the inertia and change the spin directly.
        // Acceleration is scaled by one step: 5 rad/s² over 0.02 s adds 0.1 rad/s.
        body_->setAngularVelocity(body_->getAngularVelocity() + t * Clock::kPhysicsStep);
        break;
    case ForceMode::VelocityChange:
        body_->setAngularVelocity(body_->getAngularVelocity() + t);
        break;
    }
    body_->activate(true);
}

void Rigidbody::WakeUp() {
    if (body_) {
        body_->activate(true);
    }
}

bool Rigidbody::IsSleeping() const {
    // Without a body this is false: a detached component does not count as asleep.
    return body_ && !body_->isActive();
}

// These are the fields that Current copies. They need no setters, since SyncBeforeStep compares
// them with applied_ and passes on what changed.
KIVRANA_COMPONENT(Rigidbody) {
    KV_FIELD(mass).Min(0);
    KV_FIELD(drag).Min(0);
    KV_FIELD(angularDrag).Min(0);
    KV_FIELD(useGravity);
    KV_FIELD(isKinematic);
    KV_FIELD(freezeRotation);
    KV_FIELD(centerOfMass);
    KV_OP(WakeUp);
}

} // namespace kivrana
