#pragma once

#include "machines/KeyGroup.h"
#include "machines/TwoPositionSlide.h"

#include <cmath>

namespace kivrana {

// A two-position slide moved by its own keyboard group.
struct KeyedSlide {
    TwoPositionSlide slide;
    KeyGroup keys;

    static void Describe(PartBuilder<KeyedSlide>& part);

    // Returns whether the forward key moved it.
    bool Keys(float speed, AudioSource* sound) const {
        return keys.Check(sound,
                          [this, speed](float sign) { slide.Slide(sign > 0, speed * std::fabs(sign)); });
    }
};

} // namespace kivrana
