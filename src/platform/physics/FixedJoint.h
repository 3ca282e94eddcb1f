#pragma once

#include "platform/physics/Joint.h"

namespace kivrana {

// Holds this body in its pose relative to connectedBody (or to the world).
class FixedJoint : public Joint {
protected:
    std::unique_ptr<btTypedConstraint> CreateConstraint(btRigidBody& a, btRigidBody& b,
                                                        const btTransform& frameA,
                                                        const btTransform& frameB) override;
};

} // namespace kivrana
