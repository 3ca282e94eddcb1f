/*
 * Registers the scene's sky, fog and light fields and keeps enabled settings in the shared
 * RenderWorld list, whose last entry Active() copies out.
 */
#include "platform/render/RenderSettings.h"

#include "platform/core/Register.h"
#include "platform/render/RenderWorld.h"

namespace kivrana {

KIVRANA_COMPONENT(RenderSettings) {
    KV_FIELD(skyColor);
    KV_FIELD(horizonColor);
    KV_FIELD(fog);
    KV_FIELD(fogColor);
    KV_FIELD(fogStartDistance).Min(0);
    KV_FIELD(fogEndDistance).Min(0);
    KV_FIELD(ambientLight);
    KV_FIELD(groundColor);
}

RenderSettings::~RenderSettings() {
    // The list holds raw pointers, so a destroyed component must not stay in it; leaving twice
    // changes nothing.
    RenderWorld::Leave(RenderWorld::Get().settings, this);
}

void RenderSettings::OnEnabled() {
    RenderWorld::Join(RenderWorld::Get().settings, this);
}

void RenderSettings::OnDisabled() {
    RenderWorld::Leave(RenderWorld::Get().settings, this);
}

Atmosphere RenderSettings::Active() {
    const auto& list = RenderWorld::Get().settings;
    if (list.empty()) {
        return {};
    }
    const RenderSettings& s = *list.back();
    // Filled by position, so the order must match Atmosphere's fields.
    return {s.skyColor,         s.horizonColor,   s.fog,          s.fogColor,
            s.fogStartDistance, s.fogEndDistance, s.ambientLight, s.groundColor};
}

} // namespace kivrana
