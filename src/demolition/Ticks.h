#pragma once

#include "platform/core/Component.h"
#include "platform/core/KeyCode.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

#include <cstdint>

namespace kivrana {

class RearArron;

// One further turned part of the digging arm, by keys only, with its cylinder pair A.
class Ticks : public Component {
public:
    enum class RotAxis : int32_t { XAxis = 0, YAxis = 1, ZAxis = 2 };

    Ref<Transform> Piston1A, Piston2A;
    KeyCode KeyFOR = KeyCode::None;
    KeyCode KeyAB = KeyCode::None;
    KeyCode KeyBAK = KeyCode::None;
    float speed = 0; // degrees per second
    float minValue = 0, maxValue = 0;
    Vector3 myRotation;
    Ref<Transform> target_Ticks;
    RotAxis myRotAxis = RotAxis::XAxis;
    Ref<RearArron> soundR;

    void Start() override;
    void FrameStep() override;
    void LateStep() override;

    void Ticksup();
    void Ticksdowen();
};

} // namespace kivrana
