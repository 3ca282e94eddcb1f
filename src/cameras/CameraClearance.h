#pragma once

#include "platform/core/Math.h"
#include "platform/core/Transform.h"

namespace kivrana {

// What keeps a camera clear of the world: the ground and every collider but its own machine's.
namespace CameraClearance {

// Metres a camera keeps from a surface in front of it and above a floor under it; more than the
// half diagonal of the cameras' near plane, so that no wall or floor is cut open.
inline constexpr float kGap = 1.0f;

// The machine a camera's target belongs to: the outermost object at or above the target that has a
// body; the target itself when none has.
Transform* MachineOf(Transform& target);

// The point a move from `from` towards `to` may reach: short of whatever stands in the way, then
// lifted to kGap above a floor under it. Colliders on `own` and below it do not count.
Vector3 ClearMove(const Vector3& from, const Vector3& to, const Transform* own);

// Whether a floor lies less than kGap under the point.
bool NearFloor(const Vector3& point, const Transform* own);

} // namespace CameraClearance
} // namespace kivrana
