#pragma once

#include "platform/core/Math.h"

#include <array>
#include <vector>

namespace kivrana {

// Where a point or spot light's light can fall: within its range, and for a spot inside its cone.
struct LightReach {
    Vector3 position;
    float range = 0;
    bool spot = false;
    Vector3 forward;         // spot: the cone's axis
    float halfAngleDeg = 90; // spot: half the cone's full angle
};

inline constexpr int kLightsPerObject = 4;

// The lights that reach a sphere (an object's bounds), up to four, in the order given (the
// renderer gives them nearest first); -1 fills the rest. Returns how many.
int LightsReaching(const Vector3& centre, float radius, const std::vector<LightReach>& lights,
                   std::array<int, kLightsPerObject>* out);

} // namespace kivrana
