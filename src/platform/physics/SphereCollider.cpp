/*
 * Builds a Bullet sphere from the collider's radius and object scale, checks its values and
 * registers its fields.
 */
#include "platform/physics/SphereCollider.h"

#include "platform/physics/BulletMath.h"
#include "platform/physics/ColliderTypes.h"

#include <algorithm>
#include <cmath>

namespace kivrana {

std::unique_ptr<btCollisionShape> SphereCollider::CreateShape(const Vector3& scale, ShapeUse use) const {
    (void)use;
    // A sphere cannot stretch per axis: radius 0.5 at scale (1, 3, 2) gives 1.5.
    return std::make_unique<btSphereShape>(radius * std::max({scale.x, scale.y, scale.z}));
}

std::array<float, 8> SphereCollider::ShapeParams() const {
    return {center.x, center.y, center.z, radius, 0, 0, 0, 0};
}

bool SphereCollider::ValidateShape(std::string* problem) const {
    // A NaN radius would pass the sign test, hence isfinite; zero is accepted.
    if (!center.IsFinite() || !std::isfinite(radius) || radius < 0) {
        *problem = "sphere radius must be finite and not negative";
        return false;
    }
    return true;
}

KIVRANA_COMPONENT(SphereCollider) {
    RegisterColliderFields(type);
    KV_FIELD(center);
    KV_FIELD(radius).Min(0);
}

} // namespace kivrana
