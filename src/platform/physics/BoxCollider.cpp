/*
 * Supplies the box-specific parts of a collider: the Bullet shape, the values that trigger its
 * rebuild, and the checks on its fields.
 */
#include "platform/physics/BoxCollider.h"

#include "platform/physics/BulletMath.h"
#include "platform/physics/ColliderTypes.h"

#include <algorithm>

namespace kivrana {

std::unique_ptr<btCollisionShape> BoxCollider::CreateShape(const Vector3& scale, ShapeUse use) const {
    Vector3 half = Vector3::Scale(size, scale) * 0.5f;
    (void)use;
    auto shape = std::make_unique<btBoxShape>(btVector3(half.x, half.y, half.z));
    // Thin boxes keep their true size: the margin lies inside the box and must fit.
    shape->setMargin(std::min(0.04f, 0.25f * std::min({half.x, half.y, half.z})));
    return shape;
}

std::array<float, 8> BoxCollider::ShapeParams() const {
    // The centre is listed although CreateShape ignores it, so that moving it is noticed too.
    return {center.x, center.y, center.z, size.x, size.y, size.z, 0, 0};
}

bool BoxCollider::ValidateShape(std::string* problem) const {
    if (!center.IsFinite() || !size.IsFinite() || size.x < 0 || size.y < 0 || size.z < 0) {
        *problem = "box size must be finite and not negative";
        return false;
    }
    return true;
}

KIVRANA_COMPONENT(BoxCollider) {
    RegisterColliderFields(type);
    KV_FIELD(center);
    KV_FIELD(size).Min(0);
}

} // namespace kivrana
