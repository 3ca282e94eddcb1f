#pragma once

#include "platform/canvas/Image.h"
#include "platform/canvas/Text.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Reflection.h"

#include <string>
#include <vector>

namespace kivrana {

// A machine's yes-or-no state, asked by name of a component of one of its objects (a registered
// state), so a switch can show the machine's own state without knowing the machine.
struct MachineFlag {
    Ref<GameObject> of;
    std::string component; // registered type name
    std::string state;     // a state it registers
    bool value = true;     // the state's answer that makes the flag true

    bool Named() const { return !component.empty(); }
    // Empty when the type exists and registers the state.
    std::string Problem() const;
    // False when the object or component is gone.
    bool Read(bool* flag) const;
};

// A switch button that shows what it switches: lit while on, dimmed while off, greyed and out of
// reach while its interlock forbids it. A click runs the calls for its present state.
class SwitchLamp : public Component {
public:
    Ref<GameObject> stateOf;
    std::string stateComponent;
    std::string state;
    bool stateOn = true; // the state's answer that means on
    Ref<GameObject> allowOf;
    std::string allowComponent; // empty: never forbidden
    std::string allow;
    bool allowOn = true; // the state's answer that allows the switch
    std::vector<OperationCall> whenOff;
    std::vector<OperationCall> whenOn;
    Color litColor = Color(0.96f, 0.75f, 0.12f, 1);
    Color dimColor = Color(0.30f, 0.32f, 0.35f, 1);
    Ref<Text> label;
    Color litInk = Color(0.05f, 0.05f, 0.05f, 1);
    Color dimInk = Color(1, 1, 1, 0.7f);

    void Start() override;
    void FrameStep() override;
    bool Validate(std::string* problem) const override;

    void Toggle();
    bool IsOn() const;
    bool IsAllowed() const;

private:
    MachineFlag State() const { return {stateOf, stateComponent, state, stateOn}; }
    MachineFlag Allow() const { return {allowOf, allowComponent, allow, allowOn}; }
    void ShowState();
};

} // namespace kivrana
