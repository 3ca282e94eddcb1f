/*
 * Registers the light's fields with their limits and keeps the render world's list of lights in
 * step with the component being enabled or disabled.
 */
#include "platform/render/Light.h"

#include "platform/core/Register.h"
#include "platform/render/RenderWorld.h"

namespace kivrana {

KIVRANA_COMPONENT(Light) {
    type.Enum<LightType>({{"Directional", 0}, {"Point", 1}, {"Spot", 2}});
    type.Enum<LightShadows>({{"None", 0}, {"Hard", 1}, {"Soft", 2}});
    // "type" names the component in scene files.
    type.Field("lightType", &Light::type);
    KV_FIELD(color);
    KV_FIELD(intensity).Min(0);
    KV_FIELD(range).Min(0);
    KV_FIELD(spotAngle).Min(1).Max(179);
    KV_FIELD(shadows);
}

// Leaves here as well, so that the list keeps no pointer to a destroyed light.
Light::~Light() {
    RenderWorld::Leave(RenderWorld::Get().lights, this);
}

void Light::OnEnabled() {
    RenderWorld::Join(RenderWorld::Get().lights, this);
}

void Light::OnDisabled() {
    RenderWorld::Leave(RenderWorld::Get().lights, this);
}

} // namespace kivrana
