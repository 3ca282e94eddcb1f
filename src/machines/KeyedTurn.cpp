/*
 * Turns one part by its keys, pitching the rear arm's sound if present.
 */
#include "machines/KeyedTurn.h"

#include "machines/RearArron.h"

namespace kivrana {

void KeyedTurn::FrameStep() {
    turn.Keys(RearArronSound(sound));
}

} // namespace kivrana
