/*
 * Turns the drive's pedal into a smoothed throttle, then blends the plume's rate and puff size
 * between idle and full by it.
 */
#include "scenery/ExhaustSmoke.h"

#include "platform/core/Engine.h"
#include "platform/core/Register.h"

#include <cmath>

namespace kivrana {
namespace {

constexpr float kRevsPerSecond = 4; // how fast the plume follows the pedal

} // namespace

void ExhaustSmoke::FrameStep() {
    const WheelDrive* d = drive.Get();
    float pedal = d && d->Enabled() ? std::fabs(d->starSCar) : 0.0f;
    // Reverse smokes like forward. A value that is not finite counts as idle, since a NaN would
    // stay in throttle_ for good.
    pedal = std::isfinite(pedal) ? Mathf::Clamp01(pedal) : 0.0f;
    // Closes part of the gap each frame: at 0.05 s a fifth, so 0 goes to 0.2, then 0.36 at full
    // pedal. The clamp stops frames over 0.25 s from overshooting.
    throttle_ += (pedal - throttle_) * Mathf::Clamp01(Time::DeltaTime() * kRevsPerSecond);
    if (ParticleSystem* s = smoke.Get()) {
        s->emissionRate = Mathf::Lerp(idleRate, fullRate, throttle_);
        s->startSize = Mathf::Lerp(idleSize, fullSize, throttle_);
    }
}

KIVRANA_COMPONENT(ExhaustSmoke) {
    KV_FIELD(drive);
    KV_FIELD(smoke);
    KV_FIELD(idleRate).Min(0);
    KV_FIELD(fullRate).Min(0);
    KV_FIELD(idleSize).Min(0);
    KV_FIELD(fullSize).Min(0);
}

} // namespace kivrana
