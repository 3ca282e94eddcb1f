/*
 * Simulates a wheel as one ray per physics step, turned into suspension, drive and grip on the
 * body above it. PrepareStep finds the body, casts the ray, applies spring and motor as forces and
 * queues brake, side grip and bump stop as rows for the Bullet solver. FinishStep reads the solved
 * velocity to get spin and rpm, so it has to run after PrepareStep and the solver. The hit, the
 * ground velocity and the scaled sizes stay in the wheel between the two, and the pose and hit
 * queries read them later.
 */
#include "platform/physics/WheelCollider.h"

#include "platform/core/GameObject.h"
#include "platform/core/Register.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/PhysicsModule.h"
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

namespace kivrana {
namespace {

constexpr float kRollingResistance = 0.02f; // of the load
constexpr float kBumpStopErp = 0.2f;        // share of a bottomed-out wheel's overlap removed per step
constexpr float kBumpStopSlop = 0.01f;      // m of overlap left alone, so a machine resting on it keeps still
constexpr float kRadPerSecToRpm = 60.0f / (2.0f * Mathf::Pi);

} // namespace

// Tyre grip, brake and bump stop as solver rows between the body and the ground: the solver sees
// gravity and every other wheel at once, so holding still on a slope needs no tuning.
class WheelContact : public btTypedConstraint {
public:
    // The second body is Bullet's fixed one, so the rows push on the wheel's body alone; moving
    // ground enters through their target speeds.
    explicit WheelContact(btRigidBody& body)
        : btTypedConstraint(CONTACT_CONSTRAINT_TYPE, body, getFixedBody()) {}

    void Clear() { count_ = 0; }
    // PrepareStep adds at most three rows after Clear (hold, side grip, bump stop), which is what
    // rows_ has room for; another kind of row needs a larger array. The cross product is the lever
    // that turns a push along dir into spin about the centre of mass.
    void AddRow(const btVector3& dir, const btVector3& rel, float targetSpeed, float lo, float hi) {
        rows_[count_++] = Row{dir, rel.cross(dir), targetSpeed, lo, hi};
    }

    void getInfo1(btConstraintInfo1* info) override {
        info->m_numConstraintRows = count_;
        info->nub = 0;
    }
    void getInfo2(btConstraintInfo2* info) override {
        for (int i = 0; i < count_; ++i) {
            const Row& r = rows_[i];
            // Bullet lays the rows out rowskip scalars apart.
            int k = i * info->rowskip;
            for (int a = 0; a < 3; ++a) {
                info->m_J1linearAxis[k + a] = r.dir[a];
                info->m_J1angularAxis[k + a] = r.angular[a];
                if (info->m_J2linearAxis) {
                    info->m_J2linearAxis[k + a] = -r.dir[a];
                }
            }
            // The error term is used as a speed: the solver drives the velocity along dir towards
            // it, with an impulse kept within lo..hi (N·s).
            info->m_constraintError[k] = r.target;
            info->m_lowerLimit[k] = r.lo;
            info->m_upperLimit[k] = r.hi;
        }
    }
    // Both parameter functions are pure virtual in btTypedConstraint, so they need bodies though
    // the rows have no parameters.
    void setParam(int, btScalar, int) override {}
    btScalar getParam(int, int) const override { return 0; }

private:
    struct Row {
        btVector3 dir, angular;
        float target, lo, hi;
    };
    Row rows_[3];
    int count_ = 0;
};

WheelCollider::WheelCollider() = default;

WheelCollider::~WheelCollider() {
    OnDisabled();
}

void WheelCollider::OnEnabled() {
    // A repeated call must not add the wheel to the world twice.
    if (world_) {
        return;
    }
    PhysicsModule* module = PhysicsModule::Find();
    world_ = module ? module->WorldFor(GetGameObject()) : nullptr;
    if (world_) {
        world_->AddWheel(this);
    }
}

void WheelCollider::OnDisabled() {
    if (!world_) {
        return;
    }
    // The body goes first: DropContact needs world_ to take the constraint out of Bullet, so
    // world_ is cleared after that.
    if (body_) {
        BodyLeaving(*body_);
    }
    world_->RemoveWheel(this);
    world_ = nullptr;
    grounded_ = false;
    rpm_ = 0;
}

bool WheelCollider::Validate(std::string* problem) const {
    float values[] = {
        radius,           mass,           wheelDampingRate, suspensionDistance, suspensionSpring,
        suspensionDamper, targetPosition, forwardFriction,  sidewaysFriction,   motorTorque,
        brakeTorque,      steerAngle,     center.x,         center.y,           center.z};
    // Finiteness is tested first because comparisons with NaN are false, so the range checks below
    // would let it through.
    if (!std::all_of(std::begin(values), std::end(values), [](float v) { return std::isfinite(v); })) {
        *problem = "wheel values must be finite";
        return false;
    }
    if (radius < 0 || suspensionDistance < 0 || suspensionSpring < 0 || suspensionDamper < 0 || mass < 0 ||
        brakeTorque < 0 || targetPosition < 0 || targetPosition > 1) {
        *problem = "wheel sizes, spring, damper, mass and brake must not be negative, targetPosition in 0..1";
        return false;
    }
    return true;
}

void WheelCollider::DropContact() {
    // The Bullet world keeps a plain pointer to the constraint, so it is removed there before
    // being freed.
    if (contact_ && world_) {
        world_->Bullet().removeConstraint(contact_.get());
    }
    contact_.reset();
}

// Undoes what ResolveBody set up. The count has to go down with it, since PrepareStep divides the
// spring and damper limits by it.
void WheelCollider::BodyLeaving(Rigidbody& body) {
    DropContact();
    body.RemoveUser(this);
    --body.wheelCount_;
    body_ = nullptr;
}

void WheelCollider::ResolveBody() {
    Rigidbody* found = Rigidbody::AttachedAbove(GetTransform());
    // A body simulated in another world cannot carry this wheel; it is then treated as having
    // none.
    if (found && found->world_ != world_) {
        found = nullptr;
    }
    if (found != body_) {
        if (body_) {
            BodyLeaving(*body_);
        }
        body_ = found;
        if (body_) {
            body_->AddUser(this);
            ++body_->wheelCount_;
        }
    }
    // Runs every step, so a body that turns kinematic loses its constraint and gets a new one when
    // it is dynamic again.
    bool wantsContact = body_ && body_->Dynamic() && body_->inWorld_;
    if (wantsContact && !contact_) {
        contact_ = std::make_unique<WheelContact>(*body_->body_);
        world_->Bullet().addConstraint(contact_.get(), true);
    } else if (!wantsContact) {
        DropContact();
    }
}

WheelCollider::Settings WheelCollider::Current() const {
    return Settings{center,           radius,           mass,           wheelDampingRate, suspensionDistance,
                    suspensionSpring, suspensionDamper, targetPosition, forwardFriction,  sidewaysFriction,
                    motorTorque,      brakeTorque,      steerAngle};
}

void WheelCollider::PrepareStep(float dt) {
    ResolveBody();
    Settings now = Current();
    // Bullet skips sleeping bodies, so a new torque or steering angle would otherwise go
    // unnoticed.
    if (!(now == applied_)) {
        applied_ = now;
        if (body_) {
            body_->WakeUp();
        }
    }
    // Cleared before the early returns below, so a wheel that has left the ground keeps no rows
    // from the last step.
    if (contact_) {
        contact_->Clear();
    }
    Transform* t = GetTransform();
    float k = std::fabs(t->LossyScale().y);
    // The floor keeps the divisions by the radius finite when the radius or the scale is zero.
    scaledRadius_ = std::max(radius * k, 1e-3f);
    scaledTravel_ = suspensionDistance * k;
    Vector3 up = t->Up();
    Vector3 top = t->TransformPoint(center);
    RaycastHit h;
    const btCollisionObject* self = body_ ? body_->body_.get() : nullptr;
    // The ray starts at the fully compressed centre and ends at the tyre's lowest reach. With
    // travel 0.3, radius 0.5 and ground at 0.6, overlap and compression are both 0.2; ground at
    // 0.4 gives overlap 0.4 but compression stops at 0.3, and the bump stop takes the rest.
    grounded_ = world_->Raycast(top, -up, scaledTravel_ + scaledRadius_, &h, self);
    if (!grounded_) {
        hit_ = WheelHit{};
        compression_ = 0;
        return;
    }
    hitDistance_ = h.distance;
    float overlap = scaledTravel_ + scaledRadius_ - h.distance;
    compression_ = std::min(overlap, scaledTravel_);
    Vector3 steered = t->Rotation() * (Quaternion::AngleAxis(steerAngle, Vector3::Up()) * Vector3::Forward());
    Vector3 n = h.normal;
    // Removes the part of the steered heading that points into the ground, so drive and brake act
    // along the slope.
    Vector3 f = (steered - n * Vector3::Dot(steered, n)).Normalized();
    Vector3 s = Vector3::Cross(n, f);
    hit_ = WheelHit{h.point, n, f, s, 0, 0, 0, h.collider};
    // Set before the return for wheels without a constraint, because FinishStep uses it for any
    // grounded wheel with a body.
    groundVelocity_ = h.rigidbody ? h.rigidbody->GetPointVelocity(h.point) : Vector3::Zero();
    if (!contact_) {
        return;
    }

    btRigidBody& rb = *body_->body_;
    btVector3 rel = bt::Vec(h.point) - rb.getCenterOfMassPosition();
    Vector3 v = bt::Vec(rb.getVelocityInLocalPoint(rel)) - groundVelocity_;
    btVector3 upBt = bt::Vec(up);
    btVector3 arm = rel.cross(upBt);
    // The mass felt when pushing along up at the contact: less than the body's whole mass when the
    // contact is off centre, since part of the push goes into rotation.
    float effectiveMass = 1.0f / (rb.getInvMass() + arm.dot(rb.getInvInertiaTensorWorld() * arm));
    // Explicit spring forces stay stable only below these bounds; light machines get a softer ride.
    float wheels = float(std::max(body_->wheelCount_, 1));
    // With an effective mass of 100 kg, 4 wheels and dt 0.02 the limits are 31250 N/m and 625
    // N·s/m, so the default 35000 and 4500 are both cut.
    float spring = std::min(suspensionSpring, 0.5f * effectiveMass / (wheels * dt * dt));
    float damper = std::min(suspensionDamper, 0.5f * effectiveMass / (wheels * dt));
    // Never below zero: the suspension can push the body up but not pull it to the ground. With
    // travel 0.3, target 0.5 and compression 0.2, a 35000 N/m spring gives 35000 * 0.05 = 1750 N
    // at rest.
    float load = std::max(0.0f, spring * (compression_ - targetPosition * scaledTravel_) -
                                    damper * Vector3::Dot(v, up));
    hit_.force = load;
    rb.applyForce(upBt * load, rel);
    // A dynamic object under the wheel has to carry the load in return.
    if (h.rigidbody) {
        h.rigidbody->AddForceAtPosition(up * -load, h.point);
    }

    float r = scaledRadius_;
    float vLong = Vector3::Dot(v, f);
    hit_.forwardSlip = vLong;
    hit_.sidewaysSlip = Vector3::Dot(v, s);
    // Caps drive and brake alike. A torque of 100 at radius 0.5 pushes 200 N from rest; at 10 m/s
    // a damping rate of 1 takes off 20 N·m, leaving 160 N.
    float grip = forwardFriction * load;
    if (motorTorque != 0) {
        // The damping stands for the drive train, so free-rolling wheels do not feel it.
        float drive = std::clamp((motorTorque - wheelDampingRate * vLong / r) / r, -grip, grip);
        rb.applyForce(bt::Vec(f) * drive, rel);
        rb.activate(true);
    }
    // Rolling resistance only holds a machine nobody drives: it would stall heavy ones on low torque.
    float rolling = body_->drivenWheels_ == 0 ? kRollingResistance * load : 0;
    // A brake replaces rolling resistance rather than adding to it.
    float hold = brakeTorque > 0 ? std::min(brakeTorque / r, grip) : rolling;
    // The limits are impulses, hence the dt: 100 N over 0.02 s allows 2 N·s either way. The solver
    // uses just as much as matching the ground's speed takes.
    if (hold > 0) {
        contact_->AddRow(bt::Vec(f), rel, Vector3::Dot(groundVelocity_, f), -hold * dt, hold * dt);
    }
    float side = sidewaysFriction * load * dt;
    contact_->AddRow(bt::Vec(s), rel, Vector3::Dot(groundVelocity_, s), -side, side);
    if (overlap > scaledTravel_) {
        // An overlap 0.03 m past the travel leaves 0.02 m after the slop, so at dt 0.02 the row
        // asks for 0.2 m/s upwards. The lower limit of 0 lets it push but not pull.
        float sink = std::max(0.0f, overlap - scaledTravel_ - kBumpStopSlop);
        float push = Vector3::Dot(groundVelocity_, up) + sink * kBumpStopErp / dt;
        contact_->AddRow(upBt, rel, push, 0, SIMD_INFINITY);
    }
}

void WheelCollider::FinishStep(float dt) {
    float r = scaledRadius_;
    // On the ground the wheel is taken to roll without slipping: 5 m/s at radius 0.5 is 10 rad/s.
    if (grounded_ && body_) {
        Vector3 v = body_->GetPointVelocity(hit_.point) - groundVelocity_;
        omega_ = Vector3::Dot(v, hit_.forwardDir) / r;
    } else {
        float inertia = std::max(0.5f * mass * r * r, 1e-3f);
        omega_ += (motorTorque - wheelDampingRate * omega_) / inertia * dt;
        float brake = brakeTorque / inertia * dt;
        // The brake stops the spin at zero instead of reversing it: 3 rad/s with a brake step of 5
        // becomes 0.
        omega_ = std::fabs(omega_) <= brake ? 0.0f : omega_ - std::copysign(brake, omega_);
    }
    rpm_ = omega_ * kRadPerSecToRpm;
    // One rpm is 6 degrees per second; wrapping at 360 keeps the angle precise over long runs.
    spin_ = Mathf::Repeat(spin_ + rpm_ * 6.0f * dt, 360.0f);
}

bool WheelCollider::GetGroundHit(WheelHit* hit) const {
    // The output is left untouched in the air, and null is fine for a caller that just wants the
    // answer.
    if (grounded_ && hit) {
        *hit = hit_;
    }
    return grounded_;
}

void WheelCollider::GetWorldPose(Vector3* position, Quaternion* rotation) const {
    Transform* t = GetTransform();
    Vector3 up = t->Up();
    Vector3 top = t->TransformPoint(center);
    // Uses the last step's ray with the current transform; a wheel in the air hangs at full
    // travel.
    float drop = grounded_ ? hitDistance_ - scaledRadius_ : scaledTravel_;
    if (position) {
        *position = top - up * drop;
    }
    // Order matters: the spin about the axle comes first, then steering, then the object's
    // rotation.
    if (rotation) {
        *rotation = t->Rotation() * Quaternion::AngleAxis(steerAngle, Vector3::Up()) *
                    Quaternion::AngleAxis(spin_, Vector3::Right());
    }
}

// The range of targetPosition is also checked in Validate, so change both together.
KIVRANA_COMPONENT(WheelCollider) {
    KV_FIELD(center);
    KV_FIELD(radius).Min(0);
    KV_FIELD(mass).Min(0);
    KV_FIELD(wheelDampingRate).Min(0);
    KV_FIELD(suspensionDistance).Min(0);
    KV_FIELD(suspensionSpring).Min(0);
    KV_FIELD(suspensionDamper).Min(0);
    KV_FIELD(targetPosition).Min(0).Max(1);
    KV_FIELD(forwardFriction).Min(0);
    KV_FIELD(sidewaysFriction).Min(0);
    KV_FIELD(motorTorque);
    KV_FIELD(brakeTorque).Min(0);
    KV_FIELD(steerAngle);
}

} // namespace kivrana
