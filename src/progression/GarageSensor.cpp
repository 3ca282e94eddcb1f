/*
 * Passes trigger entries on to the game it refers to, if one is set.
 */
#include "progression/GarageSensor.h"

#include "platform/core/Register.h"

namespace kivrana {

void GarageSensor::OnTriggerEnter(Collider& other) {
    if (FreeRideGame* g = game.Get()) {
        g->OnTriggerEnter(other);
    }
}

KIVRANA_COMPONENT(GarageSensor) {
    KV_FIELD(game);
}

} // namespace kivrana
