#include "platform/web/WebTextBox.h"

#include "platform/canvas/CanvasModule.h"
#include "platform/canvas/TextEdits.h"
#include "platform/core/GameObject.h"
#include "platform/render/CanvasView.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdlib>
#include <memory>

namespace kivrana {
namespace {

// The box sits at the top of the page, where the keyboard never covers it, 16 px high so that
// phones do not zoom in on it. Its keys stop there: SDL would type them a second time.
EM_JS(void, kivrana_text_box_show, (const char* text, int shown), {
    let box = Module["kivranaTextBox"];
    if (!box) {
        box = document.createElement("input");
        box.type = "text";
        box.id = "kivrana-text-box";
        box.autocomplete = "off";
        box.setAttribute("autocapitalize", "off");
        box.setAttribute("aria-hidden", "true");
        box.style.cssText = "position:fixed;left:0;top:0;width:1px;height:16px;font-size:16px;" +
                            "opacity:0;border:0;padding:0;pointer-events:none;";
        box.kivrana = {typed: null, enter: false};
        box.addEventListener("input", function() { box.kivrana.typed = box.value; });
        for (const type of ["keydown", "keypress", "keyup"]) {
            box.addEventListener(type, function(e) {
                e.stopPropagation();
                if (type === "keydown" && e.key === "Enter") {
                    box.kivrana.enter = true;
                    e.preventDefault();
                }
            });
        }
        document.body.appendChild(box);
        // Inside the tap's own event, so that a phone shows its keyboard.
        Module["canvas"].addEventListener("pointerup", function(e) {
            const r = Module["canvas"].getBoundingClientRect();
            if (Module["_kivrana_text_field_at"](e.clientX - r.left, e.clientY - r.top)) {
                box.focus({preventScroll: true});
            }
        });
        Module["kivranaTextBox"] = box;
    }
    if (text) {
        box.value = UTF8ToString(text);
    }
    if (shown) {
        box.focus({preventScroll: true});
    } else {
        box.blur();
    }
});

// The box's text when it changed since the last call (malloc'ed), else null.
EM_JS(char*, kivrana_text_box_take, (), {
    const box = Module["kivranaTextBox"];
    if (!box || box.kivrana.typed === null) {
        return 0;
    }
    const text = box.kivrana.typed;
    box.kivrana.typed = null;
    const size = lengthBytesUTF8(text) + 1;
    const buffer = _malloc(size);
    stringToUTF8(text, buffer, size);
    return buffer;
});

EM_JS(int, kivrana_text_box_take_enter, (), {
    const box = Module["kivranaTextBox"];
    if (!box || !box.kivrana.enter) {
        return 0;
    }
    box.kivrana.enter = false;
    return 1;
});

} // namespace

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
