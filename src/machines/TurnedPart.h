#pragma once

#include "machines/ClampedTurn.h"
#include "machines/KeyGroup.h"
#include "machines/RotAxis.h"
#include "platform/core/Object.h"
#include "platform/core/Reflection.h"
#include "platform/core/Transform.h"

namespace kivrana {

// A part turned about one chosen local axis between two bounds, by its keys or by calls.
// Degrees, degrees per second.
struct TurnedPart {
    Ref<Transform> target;
    KeyGroup keys;
    float speed = 0;
    float minValue = 0, maxValue = 0;
    Vector3 angles;
    RotAxis axis = RotAxis::XAxis;

    static void Describe(PartBuilder<TurnedPart>& part);

    void ReadStartAngles();
    // One frame's turn, forward for a positive sign.
    void Turn(float sign);
    void Keys(AudioSource* sound) {
        keys.Check(sound, [this](float sign) { Turn(sign); });
    }
};

} // namespace kivrana
