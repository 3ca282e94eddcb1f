#pragma once

#include "machines/WheelDrive.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/render/ParticleSystem.h"

namespace kivrana {

// A machine's exhaust: a thin plume while it idles that thickens and grows with the throttle. The
// throttle is followed with a short lag, as an engine's revs are.
class ExhaustSmoke : public Component {
public:
    Ref<WheelDrive> drive; // its throttle; a drive switched off idles
    Ref<ParticleSystem> smoke;
    float idleRate = 3;     // particles a second
    float fullRate = 26;    // at full throttle
    float idleSize = 0.12f; // metres across as a puff leaves the pipe
    float fullSize = 0.3f;

    float Throttle() const { return throttle_; }
    void FrameStep() override;

private:
    float throttle_ = 0; // 0..1
};

} // namespace kivrana
