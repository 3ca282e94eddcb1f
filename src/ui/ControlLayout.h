#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

#include <vector>

namespace kivrana {

// Which on-screen controls work a machine's parts: sticks (the default) or hold buttons, chosen
// in the settings and kept in the store (kControlLayoutKey) for every level. At a level's start it shows the
// chosen layout's panels and takes the other's away.
class ControlLayout : public Component {
public:
    std::vector<Ref<GameObject>> stickPanels;
    std::vector<Ref<GameObject>> buttonPanels;

    static bool ButtonsChosen();
    static void ToggleChosen();

    void OnCreated() override;
};

} // namespace kivrana
