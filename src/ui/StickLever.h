#pragma once

#include "platform/canvas/AnalogStick.h"
#include "platform/core/Component.h"
#include "platform/core/Reflection.h"

#include <vector>

namespace kivrana {

// One axis of an on-screen stick as a machine's lever: every frame the stick is off its dead zone,
// the move is called with the share of its part's speed the deflection asks for (its sign flipped
// by sign), so the part's speed follows the stick. It sits on the stick: a hidden stick moves
// nothing.
class StickLever : public Component {
public:
    Ref<AnalogStick> stick;
    bool vertical = false; // the stick's y axis, else its x
    float sign = 1;
    std::vector<OperationCall> move; // each takes the rate, -1..1

    void FrameStep() override;
};

} // namespace kivrana
