#pragma once

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Reflection.h"
#include "platform/core/Transform.h"

namespace kivrana {

// Moves a part's local position in a straight line towards a goal by at most maxStep, stopping
// exactly on it.
inline void SlideTowards(Transform* part, const Vector3& goal, float maxStep) {
    if (part) {
        part->SetLocalPosition(Vector3::MoveTowards(part->LocalPosition(), goal, maxStep));
    }
}

// A part slid between a forward and a rear local position.
struct TwoPositionSlide {
    Ref<Transform> target;
    Vector3 forwardPos, rearPos;

    static void Describe(PartBuilder<TwoPositionSlide>& part);

    // One frame's slide at speed (local units per second).
    void Slide(bool forward, float speed) const;
};

} // namespace kivrana
