#pragma once

#include <btBulletCollisionCommon.h>

#include <memory>

namespace kivrana {

// A static triangle mesh that owns its triangles: they must outlive the tree that indexes them.
class TriangleMeshShape : public btBvhTriangleMeshShape {
public:
    explicit TriangleMeshShape(std::unique_ptr<btTriangleMesh> mesh)
        : btBvhTriangleMeshShape(mesh.get(), true), mesh_(std::move(mesh)) {}

private:
    std::unique_ptr<btTriangleMesh> mesh_;
};

} // namespace kivrana
