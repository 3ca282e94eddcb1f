#pragma once

#include "platform/physics/Collider.h"

namespace kivrana {

class BoxCollider : public Collider {
public:
    Vector3 center;                // m, in the object's frame
    Vector3 size = Vector3::One(); // m, full edge lengths before the object's scale

protected:
    std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale, ShapeUse use) const override;
    Vector3 Center() const override { return center; }
    std::array<float, 8> ShapeParams() const override;
    bool ValidateShape(std::string* problem) const override;
};

} // namespace kivrana
