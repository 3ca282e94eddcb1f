#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/physics/WheelCollider.h"
#include "platform/render/ParticleSystem.h"

namespace kivrana {

// Dust thrown up behind a driven wheel working on dirt: the more of its grip the drive uses, the
// more. The wheels roll without slipping, so a tread's spin is read as the push it puts down
// against what the ground can take. Dirt is ground drawn with the dirt texture; asphalt, concrete
// and grass stay clean.
class WheelDust : public Component {
public:
    Ref<WheelCollider> wheel;
    Ref<ParticleSystem> dust;
    float minSpeed = 0.3f; // m/s; a wheel pushing against a wall throws nothing
    float maxRate = 60;    // particles a second with the push at the ground's grip

    void LateStep() override;
};

} // namespace kivrana
