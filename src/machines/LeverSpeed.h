#pragma once

#include "platform/core/Input.h"
#include "platform/core/KeyCode.h"
#include "platform/core/Math.h"

#include <cmath>

namespace kivrana {

// A lever's deflection (-1..1, held at 1 beyond) to the share of its part's full speed, same sign.
// Nothing inside the dead zone, a tenth just outside it, rising with the square of the way from
// there to full deflection: most of the travel is spent on the slow end, where small gaps are
// closed.
inline constexpr float kLeverDeadZone = 0.05f;
inline constexpr float kLeverSlowest = 0.1f;

inline float LeverSpeed(float deflection) {
    const float a = std::fabs(deflection);
    if (a <= kLeverDeadZone) {
        return 0;
    }
    const float t = Mathf::Clamp((a - kLeverDeadZone) / (1 - kLeverDeadZone), 0.0f, 1.0f);
    return std::copysign(kLeverSlowest + (1 - kLeverSlowest) * t * t, deflection);
}

// The keys' share of a part's speed: a tenth while the slow key is held.
inline constexpr KeyCode kSlowKey = KeyCode::LeftAlt;

inline float KeyPace() {
    return Input::GetKey(kSlowKey) ? kLeverSlowest : 1.0f;
}

} // namespace kivrana
