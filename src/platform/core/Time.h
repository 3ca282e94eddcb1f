#pragma once

// The frame's clocks, for code that needs only the time and not the whole engine.

#include <cstdint>

namespace kivrana {

// Game time (scaled) and real time; in headless runs real time is virtual and advances per frame.
struct Clock {
    double gameTime = 0;
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    double realTime = 0;
    uint64_t frameCount = 0;
    bool inPhysicsStep = false;
    static constexpr float kPhysicsStep = 0.02f;
};

// Short names for game code; the running engine's clock.
namespace Time {
float DeltaTime();
inline float FixedDeltaTime() {
    return Clock::kPhysicsStep;
}
double GameTime();
double RealtimeSinceStartup();
uint64_t FrameCount();
} // namespace Time

} // namespace kivrana
