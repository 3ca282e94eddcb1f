/*
 * Supplies the Joint base class with a Bullet constraint that holds two bodies, or one body and
 * the world, in the relative pose they had when it was built.
 */
#include "platform/physics/FixedJoint.h"

#include "platform/core/Register.h"

#include <BulletDynamics/ConstraintSolver/btFixedConstraint.h>

namespace kivrana {

std::unique_ptr<btTypedConstraint> FixedJoint::CreateConstraint(btRigidBody& a, btRigidBody& b,
                                                                const btTransform& frameA,
                                                                const btTransform& frameB) {
    auto c = std::make_unique<btFixedConstraint>(a, b, frameA, frameB);
    for (int axis = 0; axis < 6; ++axis) {
        // ERP is the share of the remaining error that Bullet corrects per step, here 80 percent.
        c->setParam(BT_CONSTRAINT_STOP_ERP, 0.8f, axis);
    }
    c->setOverrideNumSolverIterations(40);
    return c;
}

KIVRANA_COMPONENT(FixedJoint) {
    type.Field("connectedBody", static_cast<Ref<Rigidbody> FixedJoint::*>(&Joint::connectedBody));
    type.Field("anchor", static_cast<Vector3 FixedJoint::*>(&Joint::anchor));
}

} // namespace kivrana
