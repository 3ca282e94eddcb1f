#pragma once

namespace kivrana {

// What a quality level (0 Low ... 5) buys: the sun's shadow map and anti-aliasing.
struct QualitySettings {
    int shadowMapSize = 0; // 0: no shadows
    int msaaSamples = 0;   // 0: no multisampling
    bool softShadows = false;
    float shadowDistance = 60.0f; // metres from the camera that shadows cover
};

QualitySettings QualityForLevel(int level);

} // namespace kivrana
