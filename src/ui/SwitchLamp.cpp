/*
 * Drives a switch button from a machine's state, looked up by registered names. Validate checks
 * the names, while Start and FrameStep repaint the image, label and button from the live state.
 * Toggle runs the calls for that state and repaints at once. No on/off value is kept here, so the
 * lamp follows the machine whatever changed it.
 */
#include "ui/SwitchLamp.h"

#include "platform/canvas/Button.h"
#include "platform/core/Register.h"

namespace kivrana {

std::string MachineFlag::Problem() const {
    const TypeInfo* type = TypeRegistry::Get().Find(component);
    if (!type) {
        return "no component type \"" + component + "\"";
    }
    if (!type->FindState(state)) {
        return component + " has no state \"" + state + "\"";
    }
    return "";
}

// Leaves *flag untouched when it returns false. The first component of the type decides; with
// value false, a state that reads false gives true.
bool MachineFlag::Read(bool* flag) const {
    const TypeInfo* type = TypeRegistry::Get().Find(component);
    const StateInfo* st = type ? type->FindState(state) : nullptr;
    GameObject* o = of.Get();
    if (!st || !o) {
        return false;
    }
    for (const auto& c : o->Components()) {
        if (type->isInstance(c.get())) {
            *flag = st->read(c.get()) == value;
            return true;
        }
    }
    return false;
}

bool SwitchLamp::Validate(std::string* problem) const {
    for (const MachineFlag& flag : {State(), Allow()}) {
        // An interlock with no component name is skipped, so it may stay empty.
        if (flag.Named()) {
            if (std::string p = flag.Problem(); !p.empty()) {
                *problem = p;
                return false;
            }
        }
    }
    if (!State().Named()) {
        *problem = "stateComponent is required";
        return false;
    }
    return true;
}

void SwitchLamp::Start() {
    ShowState();
}

void SwitchLamp::FrameStep() {
    ShowState();
}

bool SwitchLamp::IsOn() const {
    bool on = false;
    // A state that can't be read counts as off.
    return State().Read(&on) && on;
}

bool SwitchLamp::IsAllowed() const {
    bool allowed = true;
    // A named interlock that can't be read forbids the switch.
    return !Allow().Named() || (Allow().Read(&allowed) && allowed);
}

void SwitchLamp::Toggle() {
    // Toggle is also a registered operation, so the button's own greying isn't relied on.
    if (!IsAllowed()) {
        return;
    }
    InvokeAll(IsOn() ? whenOn : whenOff);
    ShowState();
}

void SwitchLamp::ShowState() {
    const bool on = IsOn();
    if (Image* image = GetGameObject()->GetComponent<Image>()) {
        image->color = on ? litColor : dimColor;
    }
    if (Text* text = label.Get()) {
        text->color = on ? litInk : dimInk;
    }
    if (Button* button = GetGameObject()->GetComponent<Button>()) {
        button->SetInteractable(IsAllowed());
    }
}

KIVRANA_COMPONENT(SwitchLamp) {
    KV_FIELD(stateOf);
    KV_FIELD(stateComponent);
    KV_FIELD(state);
    KV_FIELD(stateOn);
    KV_FIELD(allowOf);
    KV_FIELD(allowComponent);
    KV_FIELD(allow);
    KV_FIELD(allowOn);
    KV_FIELD(whenOff);
    KV_FIELD(whenOn);
    KV_FIELD(litColor);
    KV_FIELD(dimColor);
    KV_FIELD(label);
    KV_FIELD(litInk);
    KV_FIELD(dimInk);
    KV_OP(Toggle);
}

} // namespace kivrana
