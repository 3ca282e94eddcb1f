#pragma once

#include "platform/canvas/InputField.h"
#include "platform/core/Object.h"

#include <string>

namespace kivrana {

class CanvasModule;

// The on-screen keyboard for the canvas's input fields. A text box on the page, out of sight, has
// the keyboard's focus while a field has the game's: a tap on a field focuses it at once (phones
// show their keyboard only inside the tap's own event), and the field follows the box's text
// through the canvas's own editing, so its character limit and filters hold.
class WebTextBox {
public:
    // Once a frame, before the frame's device events.
    void Follow(CanvasModule& canvas);

private:
    Ref<InputField> field_; // the field the box serves
    std::string boxText_;   // the box's text as last seen or set
};

} // namespace kivrana
