#pragma once

#include "platform/physics/Joint.h"

#include <array>
#include <cstdint>

namespace kivrana {

enum class ConfigurableJointMotion : int32_t { Locked = 0, Limited = 1, Free = 2 };

struct SoftJointLimit {
    float limit = 0;           // m (linear) or degrees (angular)
    float bounciness = 0;      // 0..1
    float contactDistance = 0; // m; accepted for completeness, the solver needs none
};

// Per-axis motion in this object's frame, which turns with it: locked, limited, or free. Limited linear
// axes may move linearLimit either side of the rest point; limited angular axes turn within their
// limits. So a hook with X and Z locked, Y limited and free to tilt hangs on a cable of linearLimit
// from the connected anchor and swings about it.
class ConfigurableJoint : public Joint {
public:
    ConfigurableJointMotion xMotion = ConfigurableJointMotion::Free;
    ConfigurableJointMotion yMotion = ConfigurableJointMotion::Free;
    ConfigurableJointMotion zMotion = ConfigurableJointMotion::Free;
    ConfigurableJointMotion angularXMotion = ConfigurableJointMotion::Free;
    ConfigurableJointMotion angularYMotion = ConfigurableJointMotion::Free;
    ConfigurableJointMotion angularZMotion = ConfigurableJointMotion::Free;
    float linearLimit = 0;                // m
    float linearLimitBounciness = 0;      // 0..1
    float linearLimitContactDistance = 0; // m
    float lowAngularXLimit = 0;           // degrees
    float highAngularXLimit = 0;          // degrees
    float angularYLimit = 0;              // degrees, either side
    float angularZLimit = 0;              // degrees, either side

    SoftJointLimit LinearLimit() const {
        return {linearLimit, linearLimitBounciness, linearLimitContactDistance};
    }
    void SetLinearLimit(const SoftJointLimit& l);
    void SetLinearLimit(float limit) { SetLinearLimit(SoftJointLimit{limit, 0, 0}); }

    bool Validate(std::string* problem) const override;

protected:
    std::unique_ptr<btTypedConstraint> CreateConstraint(btRigidBody& a, btRigidBody& b,
                                                        const btTransform& frameA,
                                                        const btTransform& frameB) override;
    bool UpdateConstraint(btTypedConstraint& constraint) override;
    uint64_t StructureKey() const override;

private:
    std::array<float, 6> appliedLimits_{}; // the limit fields as the constraint last got them
};

} // namespace kivrana
