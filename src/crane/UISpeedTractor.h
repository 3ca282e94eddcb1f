#pragma once

#include "platform/core/Component.h"

namespace kivrana {

// The speedometer needle; the gauge that started last is the one the drives feed.
class UISpeedTractor : public Component {
public:
    static inline float minSpeed = 117.7f; // needle angle at the lowest speed, degrees
    static inline float maxSpeed = -83.3f; // needle angle at the highest speed, degrees
    static inline Ref<UISpeedTractor> thisSpeed;

    void Start() override;
    static void ShowSpeed(float speed, float min, float max);
};

} // namespace kivrana
