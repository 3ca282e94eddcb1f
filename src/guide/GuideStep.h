#pragma once

#include "platform/core/Component.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kivrana {

// What the machine's state must show for a step of the guide to be done.
enum class GuideCheck : int32_t {
    CraneEngineOn,
    BeamsOut,
    JacksDown,
    CraneWorkOn,
    HookFree,
    BoomRaised,
    HookOverCargo, // the free hook straight over a piece
    HookAtCargo,   // low enough on a crate to attach it
    CargoAttached,
    CargoHeld, // the level's indicator shows a piece in the tool
    CargoGripped,
    CargoLifted,
    CargoOverZone,
    Delivered,
    Shown, // the object named `shown` is on screen
};

// One step of a level's guide: what to do, with which on-screen controls, and when it is done.
// The controls and the object to show are those of the sticks layout; the hold buttons' layout
// names its own where they differ (a stick stands for several hold buttons).
class GuideStep : public Component {
public:
    std::string text;
    std::vector<std::string> controls; // names of the controls to use; they pulse while it is the step
    GuideCheck check = GuideCheck::Delivered;
    std::string shown;
    std::vector<std::string> buttonControls; // empty: the same as controls
    std::string buttonShown;                 // empty: the same as shown

    // Those of the layout chosen in the settings.
    const std::vector<std::string>& Controls() const;
    const std::string& Shown() const;

    bool Validate(std::string* problem) const override;
};

} // namespace kivrana
