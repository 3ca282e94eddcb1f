#pragma once

#include "demolition/ShearGrip.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/render/ParticleSystem.h"

#include <cstdint>

namespace kivrana {

// Chips flying from the jaws the moment the shear closes on a piece.
class ShearChips : public Component {
public:
    Ref<ShearGrip> grip;
    Ref<ParticleSystem> chips;
    int32_t burst = 16;

    void LateStep() override;

private:
    bool holding_ = false;
};

} // namespace kivrana
