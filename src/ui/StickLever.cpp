/*
 * Turns one axis of the stick into a signed rate and passes it to the configured calls.
 */
#include "ui/StickLever.h"

#include "machines/LeverSpeed.h"
#include "platform/core/Register.h"

namespace kivrana {

void StickLever::FrameStep() {
    AnalogStick* s = stick.Get();
    if (!s) {
        return;
    }
    const Vector2 d = s->Deflection();
    const float rate = LeverSpeed(vertical ? d.y : d.x) * sign;
    if (rate != 0) {
        // Fills in a copy, so the arguments stored in move stay as configured.
        std::vector<OperationCall> calls = move;
        for (OperationCall& call : calls) {
            call.arg = rate;
        }
        InvokeAll(calls);
    }
}

KIVRANA_COMPONENT(StickLever) {
    KV_FIELD(stick);
    KV_FIELD(vertical);
    KV_FIELD(sign);
    KV_FIELD(move);
}

} // namespace kivrana
