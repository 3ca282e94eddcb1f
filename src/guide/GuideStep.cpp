/*
 * Answers which controls and which object a guide step names under the chosen layout, and checks
 * that the step's fields fit together. The layout is asked on each call, so a changed choice shows
 * at the next one.
 */
#include "guide/GuideStep.h"

#include "platform/core/Register.h"
#include "ui/ControlLayout.h"

namespace kivrana {

// Returns a reference to one of the step's own lists, so it must not outlive the step.
const std::vector<std::string>& GuideStep::Controls() const {
    return ControlLayout::ButtonsChosen() && !buttonControls.empty() ? buttonControls : controls;
}

const std::string& GuideStep::Shown() const {
    return ControlLayout::ButtonsChosen() && !buttonShown.empty() ? buttonShown : shown;
}

bool GuideStep::Validate(std::string* problem) const {
    if (text.empty()) {
        *problem = "text: what the player is to do";
        return false;
    }
    // Refuses both mismatches in one comparison: Shown with an empty name (true == true), and
    // another check, such as HookFree, with a name (false == false).
    if ((check == GuideCheck::Shown) == shown.empty()) {
        *problem = "shown: the object to show, with the check Shown and only with it";
        return false;
    }
    if (!buttonShown.empty() && check != GuideCheck::Shown) {
        *problem = "buttonShown: only with the check Shown";
        return false;
    }
    return true;
}

KIVRANA_COMPONENT(GuideStep) {
    // These numbers must follow the order of GuideCheck in the header, which counts from 0; a
    // value inserted there shifts the ones after it.
    type.Enum<GuideCheck>({{"CraneEngineOn", 0},
                           {"BeamsOut", 1},
                           {"JacksDown", 2},
                           {"CraneWorkOn", 3},
                           {"HookFree", 4},
                           {"BoomRaised", 5},
                           {"HookOverCargo", 6},
                           {"HookAtCargo", 7},
                           {"CargoAttached", 8},
                           {"CargoHeld", 9},
                           {"CargoGripped", 10},
                           {"CargoLifted", 11},
                           {"CargoOverZone", 12},
                           {"Delivered", 13},
                           {"Shown", 14}});
    KV_FIELD(text);
    KV_FIELD(controls);
    KV_FIELD(check);
    KV_FIELD(shown);
    KV_FIELD(buttonControls);
    KV_FIELD(buttonShown);
}

} // namespace kivrana
