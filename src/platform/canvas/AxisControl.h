#pragma once

#include "platform/core/Component.h"

#include <string>

namespace kivrana {

// An on-screen driving control: while held (bind a hold button's press to Hold and its release to
// Let) it feeds an input axis such as "Vertical" or "Horizontal", as keys and game pads do.
class AxisControl : public Component {
public:
    std::string axis = "Vertical";
    float value = 1; // -1..1

    void Hold();
    void Let();
    void OnDisabled() override { Let(); }

private:
    std::string Source() const;
};

} // namespace kivrana
