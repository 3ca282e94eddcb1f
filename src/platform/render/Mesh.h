#pragma once

#include "platform/core/Math.h"

#include <cstdint>
#include <vector>

namespace kivrana {

// Procedural shapes. Round shapes stand on the Y axis except the wheel, which turns about X; the
// tyre stands on Y like a cylinder, so that it takes a cylinder's place on a wheel. A prism's ridge
// runs along Z at the top of its size; a bevelled box has chamfered edges and corners; a striped box
// carries diagonal bands round its four sides, in its two slots. The trees are a trunk (slot 0) and
// a crown (slot 1) filling their size, the crown as wide as it.
enum class MeshShape : int32_t {
    Box,
    Cylinder,
    Sphere,
    Capsule,
    Plane,
    Wheel,
    Cabin,
    TrafficLight,
    Cone,
    Prism,
    BevelBox,
    Tyre,
    Stripes,
    Conifer,
    Broadleaf
};

// A triangle list, each wound clockwise seen from outside, with one vertex range per material slot.
// Shading is flat: the renderer takes each triangle's normal from its plane.
struct MeshData {
    struct Submesh {
        uint32_t first = 0;
        uint32_t count = 0;
    };
    std::vector<Vector3> vertices;
    std::vector<Submesh> submeshes;
    Vector3 boundsMin, boundsMax;
};

// size: the extent along X, Y and Z in metres; segments: facets around a round shape (3..64).
MeshData BuildMesh(MeshShape shape, const Vector3& size, int segments);
int SubmeshCount(MeshShape shape);

} // namespace kivrana
