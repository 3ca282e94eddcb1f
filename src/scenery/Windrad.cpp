/*
 * Adds speed times the frame time to an angle and writes it as the local Z rotation, with X and Y
 * set to zero.
 */
#include "scenery/Windrad.h"

#include "platform/core/Register.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

#include <cmath>

namespace kivrana {

void Windrad::Start() {
    angle = 0;
}

void Windrad::FrameStep() {
    angle += std::fmod(speed * Time::DeltaTime(), 360.0f);
    GetTransform()->SetLocalEulerAngles({0, 0, angle});
}

KIVRANA_COMPONENT(Windrad) {
    KV_FIELD(speed);
    KV_FIELD(angle);
}

} // namespace kivrana
