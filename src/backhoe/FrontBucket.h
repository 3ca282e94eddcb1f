#pragma once

#include "platform/core/Component.h"
#include "platform/core/KeyCode.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

#include <cstdint>

namespace kivrana {

class RearArron;

// A part turned about one chosen local axis between two bounds by its keys. Degrees, degrees per
// second; the pitch it raises is that of the rear arm's sound.
class FrontBucket : public Component {
public:
    // Any other stored value selects no component.
    enum class RotAxis : int32_t { XAxis = 0, YAxis = 1, ZAxis = 2 };

    Ref<Transform> Pis1T, Pis2T;
    KeyCode KeyFOR = KeyCode::None;
    KeyCode KeyAB = KeyCode::None;
    KeyCode KeyBAK = KeyCode::None;
    float speed = 0;
    float minValue = 0, maxValue = 0;
    Vector3 myRotation;
    Ref<Transform> target;
    RotAxis myRotAxis = RotAxis::XAxis;
    Ref<RearArron> soundT;

    void Start() override;
    void FrameStep() override;
    void LateStep() override;

    void Frontbucketfor();
    void Frontbucketrea();
};

} // namespace kivrana
