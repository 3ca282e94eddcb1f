#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

#include <cstdint>

namespace kivrana {

enum class LightType : int32_t { Directional, Point, Spot };
enum class LightShadows : int32_t { None, Hard, Soft };

// A light; switching the component off puts it out. A directional light shines along its forward
// axis (the sun: one of them casts the shadow map); point and spot lights fade out at `range`.
class Light final : public Component {
public:
    ~Light() override;

    LightType type = LightType::Point;
    Color color = Color::White();
    float intensity = 1.0f;
    float range = 10.0f;     // metres
    float spotAngle = 30.0f; // full cone angle in degrees
    LightShadows shadows = LightShadows::None;

    void OnEnabled() override;
    void OnDisabled() override;
};

} // namespace kivrana
