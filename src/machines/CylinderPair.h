#pragma once

#include "platform/core/Object.h"
#include "platform/core/Reflection.h"
#include "platform/core/Transform.h"

namespace kivrana {

// The two halves of a hydraulic cylinder face each other: end 1 turns its forward axis at end 2,
// then end 2 at end 1, each keeping its own up direction as the hint. A pair with an absent end is
// skipped.
inline void AlignCylinderPair(Transform* end1, Transform* end2) {
    if (!end1 || !end2) {
        return;
    }
    end1->LookAt(end2->Position(), end1->Up());
    end2->LookAt(end1->Position(), end2->Up());
}

struct CylinderPair {
    Ref<Transform> end1, end2;

    static void Describe(PartBuilder<CylinderPair>& part);

    void Align() const { AlignCylinderPair(end1.Get(), end2.Get()); }
};

} // namespace kivrana
