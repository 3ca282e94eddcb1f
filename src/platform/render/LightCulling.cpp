/*
 * Picks, by a bounding-sphere test, the first few lights that can touch an object.
 */
#include "platform/render/LightCulling.h"

#include <algorithm>
#include <cmath>

namespace kivrana {
namespace {

bool Reaches(const LightReach& light, const Vector3& centre, float radius) {
    Vector3 to = centre - light.position;
    float distance = to.Magnitude();
    if (distance - radius > light.range) {
        return false;
    }
    // A lamp inside the sphere reaches it whichever way it points; returning here also keeps a
    // zero distance out of the divisions below.
    if (!light.spot || distance <= radius) {
        return true;
    }
    // Inside the cone widened by the angle the sphere fills seen from the lamp.
    float off = std::acos(std::clamp(Vector3::Dot(to / distance, light.forward.Normalized()), -1.0f, 1.0f));
    // A sphere of radius 1 at distance 2 widens the cone by asin(0.5), 30 degrees.
    float widen = std::asin(std::min(radius / distance, 1.0f));
    return off <= light.halfAngleDeg * Mathf::Deg2Rad + widen;
}

} // namespace

int LightsReaching(const Vector3& centre, float radius, const std::vector<LightReach>& lights,
                   std::array<int, kLightsPerObject>* out) {
    out->fill(-1);
    int count = 0;
    for (size_t i = 0; i < lights.size() && count < kLightsPerObject; ++i) {
        if (Reaches(lights[i], centre, radius)) {
            (*out)[size_t(count++)] = int(i);
        }
    }
    return count;
}

} // namespace kivrana
