#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/render/MeshRenderer.h"

namespace kivrana {

// The delivery zone's marker breathes: its own material's alpha falls from the scene's value by
// `depth` and back once every `period`, so the zone catches the eye without changing its colour.
class ZoneMarkerPulse : public Component {
public:
    float period = 1.6f; // seconds per pulse
    float depth = 0.5f;  // share of the alpha that fades at the dim end, 0..1

    void Start() override;
    void FrameStep() override;
    bool Validate(std::string* problem) const override;

    // The alpha for a time into the pulse, given the full alpha.
    float AlphaAt(float seconds, float fullAlpha) const;

private:
    Ref<MeshRenderer> renderer_;
    float fullAlpha_ = 1;
    float elapsed_ = 0;
    bool reported_ = false;
};

} // namespace kivrana
