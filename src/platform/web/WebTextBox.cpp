#include "platform/web/WebTextBox.h"

#include "platform/canvas/CanvasModule.h"
#include "platform/canvas/TextEdits.h"
#include "platform/core/GameObject.h"
#include "platform/render/CanvasView.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdlib>
#include <memory>

// In page/library.js.
extern "C" {
// Shows (focuses) or hides the box, with this text in it unless null. The box sits at the top of
// the page, where the keyboard never covers it, 16 px high so that phones do not zoom in on it; its
// keys stop there, or SDL would type them a second time.
void kivrana_text_box_show(const char* text, int shown);
// The box's text when it changed since the last call (malloc'ed), else null.
char* kivrana_text_box_take();
// Whether Enter was pressed in the box since the last call.
int kivrana_text_box_take_enter();
}

namespace kivrana {

void WebTextBox::Follow(CanvasModule& canvas) {
    InputField* focused = InputField::Focused();
    if (focused != field_.Get()) {
        field_ = focused;
        boxText_ = focused ? focused->text : std::string();
        kivrana_text_box_show(boxText_.c_str(), focused ? 1 : 0);
    }
    if (!focused) {
        return;
    }
    std::unique_ptr<char, decltype(&std::free)> typed(kivrana_text_box_take(), &std::free);
    if (typed) {
        boxText_ = typed.get();
        TextEdits edits = EditsBetween(focused->text, boxText_);
        canvas.Key(EditKey::End);
        for (size_t i = 0; i < edits.backspaces; ++i) {
            canvas.Key(EditKey::Backspace);
        }
        canvas.TextInput(edits.typed);
    } else if (focused->text != boxText_) {
        // The field kept less than was typed (its limit), or the game set its text.
        boxText_ = focused->text;
        kivrana_text_box_show(boxText_.c_str(), 1);
    }
    if (kivrana_text_box_take_enter()) {
        canvas.Key(EditKey::Enter);
    }
}

} // namespace kivrana

// Called by the page inside a tap: is there an input field under this point (CSS pixels from the
// canvas's top left)?
extern "C" EMSCRIPTEN_KEEPALIVE int kivrana_text_field_at(float x, float y) {
    using namespace kivrana;
    double width = 0, height = 0;
    emscripten_get_element_css_size("#canvas", &width, &height);
    CanvasView view = CanvasView::Fit(float(width), float(height));
    GameObject* hit = CanvasModule::HandlerAt(view.FromWindow(x, y, float(height)));
    return hit && hit->GetComponent<InputField>() ? 1 : 0;
}
