/*
 * Turns a speed into a needle angle on the gauge that started last.
 */
#include "crane/UISpeedTractor.h"

#include "platform/core/Register.h"
#include "platform/core/Transform.h"

namespace kivrana {

void UISpeedTractor::Start() {
    thisSpeed = this;
}

void UISpeedTractor::ShowSpeed(float speed, float min, float max) {
    UISpeedTractor* gauge = thisSpeed.Get();
    if (!gauge || max == min) {
        return;
    }
    // With min 0, max 100 and speed 25, t is 0.25 and the angle 117.7 - 201 * 0.25 = 67.45
    // degrees.
    float t = Mathf::Clamp01((speed - min) / (max - min));
    float angle = minSpeed + (maxSpeed - minSpeed) * t;
    gauge->GetTransform()->SetEulerAngles({0, 0, angle});
}

KIVRANA_COMPONENT(UISpeedTractor) {}

} // namespace kivrana
