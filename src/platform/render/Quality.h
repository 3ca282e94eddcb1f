#pragma once

#include <string_view>

namespace kivrana {

// What a quality level (0 Low ... 5) buys: the sun's shadow map, anti-aliasing, the share of the
// window's pixels the 3D scene is drawn at (the screen UI is always drawn at the window's own) and,
// in the browser, the canvas's sharpness.
struct QualitySettings {
    int shadowMapSize = 0; // 0: no shadows
    int msaaSamples = 0;   // 0: no multisampling
    bool softShadows = false;
    float shadowDistance = 60.0f; // metres from the camera that shadows cover
    float renderScale = 1.0f;     // of the window's width and height
    // Browser: canvas pixels per CSS pixel at most. A phone's full device pixel ratio (3 and more)
    // would cost more pixels than its GPU draws at the frame rate.
    float maxPixelRatio = 1.0f;
};

QualitySettings QualityForLevel(int level);

// The level a renderer starts at before the player has chosen one: low on a software rasterizer
// (named by the GL_RENDERER string), high on a GPU.
int DefaultQualityFor(std::string_view renderer);

} // namespace kivrana
