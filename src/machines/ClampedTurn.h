#pragma once

#include "platform/core/Math.h"
#include "platform/core/Transform.h"

#include <cstdint>

namespace kivrana {

// One Euler component of a stored angle triple moves by delta, clamped to [min, max] (a start value
// outside the bounds jumps onto a bound); the part's local rotation is then set from the whole
// triple, also when the axis selects no component (anything but 0, 1, 2).
inline void ClampedTurn(Vector3& angles, int32_t axis, float delta, float min, float max, Transform* part) {
    if (axis >= 0 && axis <= 2) {
        angles[axis] = Mathf::Clamp(angles[axis] + delta, min, max);
    }
    if (part) {
        part->SetLocalEulerAngles(angles);
    }
}

} // namespace kivrana
