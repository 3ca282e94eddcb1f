#pragma once

#include "platform/physics/Collider.h"

#include <cstdint>
#include <vector>

namespace kivrana {

// A convex hull of `vertices`, or, when not convex, a triangle mesh (`triangles`, three vertex
// indices each) for static geometry. A non-convex mesh on a moving body or as a trigger acts as its hull.
class MeshCollider : public Collider {
public:
    bool convex = false;
    std::vector<Vector3> vertices; // m, in the object's frame
    std::vector<int32_t> triangles;

protected:
    std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale, ShapeUse use) const override;
    std::array<float, 8> ShapeParams() const override;
    bool ValidateShape(std::string* problem) const override;
};

} // namespace kivrana
