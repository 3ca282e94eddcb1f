#pragma once

#include "platform/core/Component.h"

namespace kivrana {

// Lets a button show or hide a panel of the menus (its own object), e.g. the loading label that
// the staged scene changes expect on screen.
class PanelSwitch : public Component {
public:
    void Show();
    void Hide();
};

} // namespace kivrana
