/*
 * Supplies the capsule-specific parts of a collider: the Bullet shape along the chosen axis, the
 * values that trigger its rebuild, and the checks on its fields.
 */
#include "platform/physics/CapsuleCollider.h"

#include "platform/physics/BulletMath.h"
#include "platform/physics/ColliderTypes.h"

#include <algorithm>
#include <cmath>

namespace kivrana {

std::unique_ptr<btCollisionShape> CapsuleCollider::CreateShape(const Vector3& scale, ShapeUse use) const {
    (void)use;
    // Keeps the scale index in range even if direction was not validated.
    int axis = std::clamp(direction, 0, 2);
    float along = scale[axis];
    float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
    float r = radius * across;
    // Bullet wants the length between the cap centres. Radius 0.5 and height 2 along Y at scale
    // (1, 3, 2) give r = 1 and 6 - 2 = 4; a height below the two caps gives 0, a sphere.
    float cylinder = std::max(0.0f, height * along - 2.0f * r);
    switch (axis) {
    case 0:
        return std::make_unique<btCapsuleShapeX>(r, cylinder);
    case 2:
        return std::make_unique<btCapsuleShapeZ>(r, cylinder);
    default:
        return std::make_unique<btCapsuleShape>(r, cylinder);
    }
}

std::array<float, 8> CapsuleCollider::ShapeParams() const {
    return {center.x, center.y, center.z, radius, height, float(direction), 0, 0};
}

bool CapsuleCollider::ValidateShape(std::string* problem) const {
    // NaN passes a "< 0" test, hence the separate finite checks.
    if (!center.IsFinite() || !std::isfinite(radius) || radius < 0 || !std::isfinite(height) || height < 0) {
        *problem = "capsule radius and height must be finite and not negative";
        return false;
    }
    if (direction < 0 || direction > 2) {
        *problem = "capsule direction must be 0 (X), 1 (Y) or 2 (Z)";
        return false;
    }
    return true;
}

KIVRANA_COMPONENT(CapsuleCollider) {
    RegisterColliderFields(type);
    KV_FIELD(center);
    KV_FIELD(radius).Min(0);
    KV_FIELD(height).Min(0);
    KV_FIELD(direction).Min(0).Max(2);
}

} // namespace kivrana
