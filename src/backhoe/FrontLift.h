#pragma once

#include "machines/LegPair.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace kivrana {

class RearArron;

// The two front lift parts, each slid by its keys between a raised and a lowered local position;
// the pitch they raise is that of the rear arm's sound.
class FrontLift : public Component {
public:
    LegPair legs;
    Ref<RearArron> soundG;

    void FrameStep() override;

    // One frame's slide of the left (0) or right (1) part.
    void Raise(int leg) { legs.Slide(leg == 0, true); }
    void Lower(int leg) { legs.Slide(leg == 0, false); }
};

} // namespace kivrana
