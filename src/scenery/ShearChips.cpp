/*
 * Fires one burst of chips when the grip goes from not holding to holding, by comparing each frame
 * with the last.
 */
#include "scenery/ShearChips.h"

#include "platform/core/Register.h"

namespace kivrana {

void ShearChips::LateStep() {
    const ShearGrip* g = grip.Get();
    const bool holding = g && g->Holding();
    if (holding && !holding_) {
        if (ParticleSystem* s = chips.Get()) {
            s->Emit(burst);
        }
    }
    // Updated every frame, so letting go arms the next burst; a missing grip counts as not
    // holding.
    holding_ = holding;
}

KIVRANA_COMPONENT(ShearChips) {
    KV_FIELD(grip);
    KV_FIELD(chips);
    KV_FIELD(burst).Min(0).Max(4096);
}

} // namespace kivrana
