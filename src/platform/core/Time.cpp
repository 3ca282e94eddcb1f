/*
 * Forwards each call to the running engine's clock, so no time value is cached here and callers
 * see its current state.
 */
#include "platform/core/Time.h"

#include "platform/core/Engine.h"

namespace kivrana::Time {

float DeltaTime() {
    return Engine::Current().GetClock().deltaTime;
}

double GameTime() {
    return Engine::Current().GetClock().gameTime;
}

double RealtimeSinceStartup() {
    return Engine::Current().GetClock().realTime;
}

uint64_t FrameCount() {
    return Engine::Current().GetClock().frameCount;
}

} // namespace kivrana::Time
