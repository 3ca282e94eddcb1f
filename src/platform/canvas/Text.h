#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

#include <string>

namespace kivrana {

enum class TextAlignment : int32_t {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// A UTF-8 label laid out inside its element's rectangle.
class Text : public Component {
public:
    std::string text;
    float fontSize = 20; // canvas units, the height of a line
    Color color = Color::White();
    TextAlignment alignment = TextAlignment::MiddleCenter;
    bool raycastTarget = false; // labels let taps through to the button under them

    void SetText(std::string value) { text = std::move(value); }
    const std::string& GetText() const { return text; }
};

// Registers the alignment names once for every component that has an alignment field.
void RegisterTextAlignmentNames();

} // namespace kivrana
