#pragma once

#include "platform/physics/Collider.h"

#include <cstdint>

namespace kivrana {

class CapsuleCollider : public Collider {
public:
    Vector3 center;        // m, in the object's frame
    float radius = 0.5f;   // m
    float height = 2.0f;   // m, end to end, caps included
    int32_t direction = 1; // axis of the capsule: 0 X, 1 Y, 2 Z

protected:
    std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale, ShapeUse use) const override;
    Vector3 Center() const override { return center; }
    std::array<float, 8> ShapeParams() const override;
    bool ValidateShape(std::string* problem) const override;
};

} // namespace kivrana
