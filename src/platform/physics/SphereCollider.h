#pragma once

#include "platform/physics/Collider.h"

namespace kivrana {

class SphereCollider : public Collider {
public:
    Vector3 center;      // m, in the object's frame
    float radius = 0.5f; // m, scaled by the largest axis of the object's scale

protected:
    std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale, ShapeUse use) const override;
    Vector3 Center() const override { return center; }
    std::array<float, 8> ShapeParams() const override;
    bool ValidateShape(std::string* problem) const override;
};

} // namespace kivrana
