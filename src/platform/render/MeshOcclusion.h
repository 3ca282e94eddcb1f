#pragma once

#include "platform/core/Math.h"

#include <cstdint>
#include <vector>

namespace kivrana {

// Ambient occlusion of a mesh's corners, baked once when the mesh is made: 1 open to the sky, less
// where the mesh's own parts close round a corner (a rim inside its tyre, a lamp under its visor)
// and towards the mesh's bottom, where the ground it stands on takes the sky's light away.
// `points` are the mesh's distinct corners, `triangles` three indices each.
std::vector<float> BakeOcclusion(const std::vector<Vector3>& points, const std::vector<uint32_t>& triangles);

} // namespace kivrana
