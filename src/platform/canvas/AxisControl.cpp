#include "platform/canvas/AxisControl.h"

#include "platform/core/Engine.h"
#include "platform/core/Register.h"

namespace kivrana {

// Each control is its own source, so two held pedals of one axis do not undo each other's release.
std::string AxisControl::Source() const {
    return "touch#" + std::to_string(Id().index);
}

void AxisControl::Hold() {
    Engine::Current().GetInput().SetAxisSource(Source(), axis, value);
}

void AxisControl::Let() {
    if (Engine* engine = Engine::CurrentOrNull()) {
        engine->GetInput().SetAxisSource(Source(), axis, 0);
    }
}

KIVRANA_COMPONENT(AxisControl) {
    KV_FIELD(axis);
    KV_FIELD(value).Min(-1).Max(1);
    KV_OP(Hold);
    KV_OP(Let);
}

} // namespace kivrana
