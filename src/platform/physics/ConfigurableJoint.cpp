/*
 * Turns six per-axis motion settings and their limits into a Bullet six-degree-of-freedom spring
 * constraint. CreateConstraint fixes the rotation order and the solver settings, while
 * UpdateConstraint writes limits and bounce into the existing constraint and reports whether they
 * differ from the ones last written. StructureKey covers the motions, so the Joint base class
 * builds a new constraint when one of them changes and otherwise only calls UpdateConstraint
 * before a step.
 */
#include "platform/physics/ConfigurableJoint.h"

#include "platform/core/Register.h"
#include "platform/physics/BulletMath.h"

#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>

#include <algorithm>
#include <cmath>

namespace kivrana {
namespace {

constexpr float kStopErp = 0.2f;      // higher values overshoot with light hooks on long arms
constexpr int kSolverIterations = 40; // heavy loads on light hooks need more than the world's 10

using Motion = ConfigurableJointMotion;

// Gives one axis its bounds in Bullet's convention: equal bounds lock it, lower below upper limits
// it. lo and hi matter only for a Limited axis.
void Range(Motion m, float lo, float hi, float* outLo, float* outHi) {
    switch (m) {
    case Motion::Locked:
        *outLo = *outHi = 0;
        break;
    case Motion::Limited:
        *outLo = lo;
        *outHi = hi;
        break;
    case Motion::Free:
        *outLo = 1; // lower above upper: no limit
        *outHi = -1;
        break;
    }
}

// Euler decomposition needs its middle axis kept away from ±90°, so the most held axis goes there.
RotateOrder OrderFor(Motion x, Motion y, Motion z) {
    // A lower rank means a more tightly held axis. With X locked, Y free and Z limited the ranks
    // are 0, 2 and 1: the Y test fails, 0 <= 1 holds, and RO_YXZ puts X in the middle. Ties go to
    // Y first and then X, so three equal motions give RO_XYZ.
    auto rank = [](Motion m) { return m == Motion::Locked ? 0 : m == Motion::Limited ? 1 : 2; };
    int rx = rank(x), ry = rank(y), rz = rank(z);
    if (ry <= rx && ry <= rz) {
        return RO_XYZ;
    }
    if (rx <= rz) {
        return RO_YXZ;
    }
    return RO_XZY;
}

} // namespace

void ConfigurableJoint::SetLinearLimit(const SoftJointLimit& l) {
    linearLimit = l.limit;
    linearLimitBounciness = l.bounciness;
    linearLimitContactDistance = l.contactDistance;
}

bool ConfigurableJoint::Validate(std::string* problem) const {
    float values[] = {linearLimit,
                      linearLimitBounciness,
                      linearLimitContactDistance,
                      lowAngularXLimit,
                      highAngularXLimit,
                      angularYLimit,
                      angularZLimit,
                      anchor.x,
                      anchor.y,
                      anchor.z};
    if (!std::all_of(std::begin(values), std::end(values), [](float v) { return std::isfinite(v); })) {
        *problem = "joint values must be finite";
        return false;
    }
    // Comparisons with NaN are false, so a NaN would pass these range tests; the finite check has
    // to come first.
    if (linearLimit < 0 || linearLimitBounciness < 0 || linearLimitBounciness > 1) {
        *problem = "linearLimit must be at least 0 and linearLimitBounciness between 0 and 1";
        return false;
    }
    // Equal limits pass and hold the X angle at that one value.
    if (lowAngularXLimit > highAngularXLimit) {
        *problem = "lowAngularXLimit must not exceed highAngularXLimit";
        return false;
    }
    return true;
}

uint64_t ConfigurableJoint::StructureKey() const {
    Motion motions[] = {xMotion, yMotion, zMotion, angularXMotion, angularYMotion, angularZMotion};
    uint64_t key = 0;
    for (Motion m : motions) {
        // Each motion is 0 to 2 and fits one base-4 digit, so two different combinations never
        // share a key. Locked, Limited, Locked, Free, Free, Free gives 256 + 32 + 8 + 2 = 298.
        // Limits stay out of the key because they can change without a rebuild.
        key = key * 4 + uint64_t(m);
    }
    return key;
}

std::unique_ptr<btTypedConstraint> ConfigurableJoint::CreateConstraint(btRigidBody& a, btRigidBody& b,
                                                                       const btTransform& frameA,
                                                                       const btTransform& frameB) {
    auto c = std::make_unique<btGeneric6DofSpring2Constraint>(
        a, b, frameA, frameB, OrderFor(angularXMotion, angularYMotion, angularZMotion));
    // Axes 0 to 2 are the linear ones and 3 to 5 the angular ones. A CFM of 0 adds no softness to
    // the stops.
    for (int axis = 0; axis < 6; ++axis) {
        c->setParam(BT_CONSTRAINT_STOP_ERP, kStopErp, axis);
        c->setParam(BT_CONSTRAINT_STOP_CFM, 0, axis);
    }
    c->setOverrideNumSolverIterations(kSolverIterations);
    return c;
}

bool ConfigurableJoint::UpdateConstraint(btTypedConstraint& constraint) {
    // The cast holds because Joint only passes in the constraint that CreateConstraint returned.
    auto& c = static_cast<btGeneric6DofSpring2Constraint&>(constraint);
    // A negative limit would put the lower bound above the upper one, which Bullet reads as a free
    // axis: -1 would give the range 1 to -1. Clamping to 0 holds the axis instead.
    float limit = std::max(linearLimit, 0.0f);
    float bounce = std::clamp(linearLimitBounciness, 0.0f, 1.0f);
    std::array<float, 6> limits = {limit,         bounce,       lowAngularXLimit, highAngularXLimit,
                                   angularYLimit, angularZLimit};
    // Compared before the new values are stored. The result only decides whether Joint wakes the
    // bodies; the limits are written to the constraint either way, which a freshly built one
    // relies on.
    bool changed = limits != appliedLimits_;
    appliedLimits_ = limits;
    btVector3 lo, hi;
    Motion linear[] = {xMotion, yMotion, zMotion};
    for (int i = 0; i < 3; ++i) {
        Range(linear[i], -limit, limit, &lo[i], &hi[i]);
        c.setBounce(i, bounce);
    }
    c.setLinearLowerLimit(lo);
    c.setLinearUpperLimit(hi);
    // Turns about mirrored X and Y run the other way in Bullet.
    float d = Mathf::Deg2Rad;
    // Reversing the direction negates the bounds and swaps them: limits of -10 and 30 degrees
    // become -30 and 10. The Y range is symmetric, so the reversal leaves it as it is.
    Range(angularXMotion, -highAngularXLimit * d, -lowAngularXLimit * d, &lo[0], &hi[0]);
    Range(angularYMotion, -angularYLimit * d, angularYLimit * d, &lo[1], &hi[1]);
    Range(angularZMotion, -angularZLimit * d, angularZLimit * d, &lo[2], &hi[2]);
    c.setAngularLowerLimit(lo);
    c.setAngularUpperLimit(hi);
    return changed;
}

KIVRANA_COMPONENT(ConfigurableJoint) {
    // These numbers repeat the enumerator values in the header and must change together with them.
    type.Enum<ConfigurableJointMotion>({{"Locked", 0}, {"Limited", 1}, {"Free", 2}});
    type.Field("connectedBody", static_cast<Ref<Rigidbody> ConfigurableJoint::*>(&Joint::connectedBody));
    type.Field("anchor", static_cast<Vector3 ConfigurableJoint::*>(&Joint::anchor));
    KV_FIELD(xMotion);
    KV_FIELD(yMotion);
    KV_FIELD(zMotion);
    KV_FIELD(angularXMotion);
    KV_FIELD(angularYMotion);
    KV_FIELD(angularZMotion);
    KV_FIELD(linearLimit).Min(0);
    KV_FIELD(linearLimitBounciness).Min(0).Max(1);
    KV_FIELD(linearLimitContactDistance).Min(0);
    KV_FIELD(lowAngularXLimit);
    KV_FIELD(highAngularXLimit);
    KV_FIELD(angularYLimit).Min(0);
    KV_FIELD(angularZLimit).Min(0);
}

} // namespace kivrana
