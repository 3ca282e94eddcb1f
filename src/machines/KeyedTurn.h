#pragma once

#include "machines/CylinderPair.h"
#include "machines/TurnedPart.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace kivrana {

class RearArron;

// One turned part of a loader by its keys, with its cylinder pair; the pitch it raises is that of
// the rear arm's sound. The machines register it under names of their own.
class KeyedTurn : public Component {
public:
    TurnedPart turn;
    CylinderPair cylinders;
    Ref<RearArron> sound;

    void Start() override { turn.ReadStartAngles(); }
    void FrameStep() override;
    void LateStep() override { cylinders.Align(); }

    void Forward() { turn.Turn(1); }
    void Back() { turn.Turn(-1); }
};

} // namespace kivrana
