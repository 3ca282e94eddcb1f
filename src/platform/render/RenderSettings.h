#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace kivrana {

struct Atmosphere {
    Color skyColor = Color::FromBytes(170, 200, 235);     // overhead
    Color horizonColor = Color::FromBytes(212, 222, 232); // the haze at the horizon
    bool fog = true;
    Color fogColor = Color::FromBytes(212, 222, 232);
    float fogStartDistance = 150.0f; // metres
    float fogEndDistance = 700.0f;
    Color ambientLight = Color::FromBytes(120, 128, 140); // the sky's light on what faces up
    Color groundColor = Color::FromBytes(150, 135, 110);  // what the ground throws back on what faces down
};

// Sky, fog and ambient light of the scene; without one the defaults of Atmosphere hold.
class RenderSettings final : public Component {
public:
    ~RenderSettings() override;

    Color skyColor = Atmosphere{}.skyColor;
    Color horizonColor = Atmosphere{}.horizonColor;
    bool fog = Atmosphere{}.fog;
    Color fogColor = Atmosphere{}.fogColor;
    float fogStartDistance = Atmosphere{}.fogStartDistance;
    float fogEndDistance = Atmosphere{}.fogEndDistance;
    Color ambientLight = Atmosphere{}.ambientLight;
    Color groundColor = Atmosphere{}.groundColor;

    // The last enabled settings, or the defaults.
    static Atmosphere Active();

    void OnEnabled() override;
    void OnDisabled() override;
};

} // namespace kivrana
