/*
 * Builds the Bullet shape for a vertex list, either a convex hull or a triangle mesh.
 * ValidateShape checks the vertices and indices that CreateShape uses without checks of its own,
 * and ShapeParams sums the mesh up in eight numbers: the convex flag, both counts, the first
 * vertex and two unused zeros.
 */
#include "platform/physics/MeshCollider.h"

#include "platform/physics/BulletMath.h"
#include "platform/physics/ColliderTypes.h"
#include "platform/physics/TriangleMeshShape.h"

#include <cmath>
#include <string>

namespace kivrana {

std::unique_ptr<btCollisionShape> MeshCollider::CreateShape(const Vector3& scale, ShapeUse use) const {
    auto point = [&](size_t i) { return bt::Vec(Vector3::Scale(vertices[i], scale)); };
    // Fewer than three indices make no triangle, so such a mesh becomes a hull as well.
    if (convex || use != ShapeUse::Static || triangles.size() < 3) {
        auto hull = std::make_unique<btConvexHullShape>();
        for (size_t i = 0; i < vertices.size(); ++i) {
            // Passing false puts off the bounds update, which would otherwise run over the points
            // again for each one added.
            hull->addPoint(point(i), false);
        }
        hull->recalcLocalAabb();
        hull->setMargin(0.01f);
        return hull;
    }
    auto mesh = std::make_unique<btTriangleMesh>();
    for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
        mesh->addTriangle(point(size_t(triangles[t])), point(size_t(triangles[t + 1])),
                          point(size_t(triangles[t + 2])));
    }
    // The shape takes ownership of the triangle data, which Bullet's mesh shapes refer to without
    // copying.
    return std::make_unique<TriangleMeshShape>(std::move(mesh));
}

std::array<float, 8> MeshCollider::ShapeParams() const {
    Vector3 first = vertices.empty() ? Vector3::Zero() : vertices.front();
    return {float(convex), float(vertices.size()), float(triangles.size()), first.x, first.y, first.z, 0, 0};
}

bool MeshCollider::ValidateShape(std::string* problem) const {
    for (const Vector3& v : vertices) {
        if (!v.IsFinite()) {
            *problem = "mesh vertices must be finite";
            return false;
        }
    }
    if (vertices.empty()) {
        *problem = "a mesh collider needs vertices";
        return false;
    }
    // An empty list passes, because CreateShape then uses the hull.
    if (triangles.size() % 3 != 0) {
        *problem = "triangles must hold three vertex indices each";
        return false;
    }
    for (int32_t i : triangles) {
        // With 4 vertices the valid indices are 0 to 3.
        if (i < 0 || size_t(i) >= vertices.size()) {
            *problem = "triangle index " + std::to_string(i) + " is not a vertex";
            return false;
        }
    }
    return true;
}

KIVRANA_COMPONENT(MeshCollider) {
    RegisterColliderFields(type);
    KV_FIELD(convex);
    KV_FIELD(vertices);
    KV_FIELD(triangles);
}

} // namespace kivrana
