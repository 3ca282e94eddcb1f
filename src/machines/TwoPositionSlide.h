#pragma once

#include "platform/core/Math.h"
#include "platform/core/Transform.h"

namespace kivrana {

// Moves a part's local position in a straight line towards a goal by at most maxStep, stopping
// exactly on it.
inline void SlideTowards(Transform* part, const Vector3& goal, float maxStep) {
    if (part) {
        part->SetLocalPosition(Vector3::MoveTowards(part->LocalPosition(), goal, maxStep));
    }
}

} // namespace kivrana
