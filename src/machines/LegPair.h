#pragma once

#include "machines/KeyedSlide.h"

namespace kivrana {

// The left and right lift parts of a loader, each slid by its own keys, at one speed.
struct LegPair {
    float speed = 0;
    KeyedSlide left, right;

    static void Describe(PartBuilder<LegPair>& part);

    void Slide(bool leftLeg, bool forward) const { (leftLeg ? left : right).slide.Slide(forward, speed); }
};

} // namespace kivrana
