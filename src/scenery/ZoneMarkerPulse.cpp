/*
 * Fades a renderer's material alpha along a cosine wave. Start has to run first: it finds the
 * renderer and keeps the starting alpha, from which each frame's value is worked out afresh rather
 * than from the last faded one.
 */
#include "scenery/ZoneMarkerPulse.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Register.h"
#include "platform/core/Time.h"
#include "platform/render/Material.h"

#include <cmath>
#include <numbers>

namespace kivrana {

void ZoneMarkerPulse::Start() {
    renderer_ = GetGameObject()->GetComponent<MeshRenderer>();
    if (renderer_) {
        fullAlpha_ = renderer_->GetMaterialInstance(0)->color.a;
    }
    elapsed_ = 0;
}

void ZoneMarkerPulse::FrameStep() {
    MeshRenderer* renderer = renderer_.Get();
    if (!renderer) {
        if (!reported_) {
            Log::Warning("ZoneMarkerPulse: no MeshRenderer on \"" + GetGameObject()->Name() + "\"");
            reported_ = true;
        }
        return;
    }
    // Wrapped each frame so a long level keeps the phase exact.
    elapsed_ = std::fmod(elapsed_ + Time::DeltaTime(), period);
    renderer->GetMaterialInstance(0)->color.a = AlphaAt(elapsed_, fullAlpha_);
}

float ZoneMarkerPulse::AlphaAt(float seconds, float fullAlpha) const {
    // The wave is 0 at the start, 1 at half the period and 0 again at its end. With depth 0.5 and
    // full alpha 0.8 the alpha falls to 0.4 and returns to 0.8.
    const float wave = 0.5f - 0.5f * std::cos(2 * std::numbers::pi_v<float> * seconds / period);
    return fullAlpha * (1 - depth * wave);
}

bool ZoneMarkerPulse::Validate(std::string* problem) const {
    // Written as a negated comparison so that NaN is refused too; the fmod in FrameStep and the
    // division in AlphaAt need a period other than zero.
    if (!(period > 0) || !std::isfinite(period)) {
        *problem = "period must be a number of seconds above 0";
        return false;
    }
    if (!(depth >= 0 && depth <= 1)) {
        *problem = "depth must lie between 0 and 1";
        return false;
    }
    return true;
}

KIVRANA_COMPONENT(ZoneMarkerPulse) {
    KV_FIELD(period);
    KV_FIELD(depth);
}

} // namespace kivrana
