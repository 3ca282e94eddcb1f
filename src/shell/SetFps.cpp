/*
 * Passes the component's configured frame rate to the engine when the component starts.
 */
#include "shell/SetFps.h"

#include "platform/core/Engine.h"
#include "platform/core/Register.h"

namespace kivrana {

void SetFps::Start() {
    Engine::Current().SetTargetFrameRate(fps);
}

KIVRANA_COMPONENT(SetFps) {
    KV_FIELD(fps);
}

} // namespace kivrana
