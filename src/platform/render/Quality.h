#pragma once

namespace kivrana {

// What a quality level (0 Low ... 5) buys: the sun's shadow map, anti-aliasing and, in the browser,
// the canvas's sharpness.
struct QualitySettings {
    int shadowMapSize = 0; // 0: no shadows
    int msaaSamples = 0;   // 0: no multisampling
    bool softShadows = false;
    float shadowDistance = 60.0f; // metres from the camera that shadows cover
    // Browser: canvas pixels per CSS pixel at most. A phone's full device pixel ratio (3 and more)
    // would cost more pixels than its GPU draws at the frame rate.
    float maxPixelRatio = 1.0f;
};

QualitySettings QualityForLevel(int level);

} // namespace kivrana
