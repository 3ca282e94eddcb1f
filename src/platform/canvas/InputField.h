#pragma once

#include "platform/canvas/Text.h"
#include "platform/core/Component.h"
#include "platform/core/PointerHandler.h"
#include "platform/core/Reflection.h"

#include <cstddef>
#include <string>
#include <vector>

namespace kivrana {

// Editing keys the window forwards to the focused field.
enum class EditKey { Backspace, Delete, Left, Right, Home, End, Enter, Escape };

// A text input. A tap focuses it; typed text goes in at the caret; Enter or a tap elsewhere ends
// the edit (onEndEdit). It draws its own text, or the placeholder while empty, wrapped inside its
// padding; a text taller than the field shows the lines up to the caret while it is edited.
// At most one field is focused at a time.
class InputField : public Component, public PointerHandler {
public:
    std::string text;
    std::string placeholder;
    int32_t characterLimit = 0; // code points; 0 is no limit
    float fontSize = 20;        // canvas units
    float padding = 10;         // canvas units between the field's edges and its text
    Color textColor = Color::White();
    Color placeholderColor{1, 1, 1, 0.5f};
    TextAlignment alignment = TextAlignment::MiddleLeft;
    bool interactable = true;
    std::vector<OperationCall> onEndEdit;

    const std::string& GetText() const { return text; }
    void SetText(std::string value);
    // Byte offset of the caret in text; always on a code point boundary.
    size_t Caret() const { return caret_; }

    void Focus();
    void Blur();
    bool IsFocused() const;
    static InputField* Focused();

    // Inserts at the caret; "\b" erases the code point before the caret, "\n" or "\r" ends the edit,
    // other control characters are dropped.
    void OnTextInput(const std::string& typed) override;
    void Key(EditKey key);
    void Backspace() { Key(EditKey::Backspace); }

    void OnPointerDown(const PointerEvent& e) override;
    void OnDisabled() override { Blur(); }

private:
    void Insert(std::string_view piece);
    size_t CodePointCount() const;

    size_t caret_ = 0;
};

} // namespace kivrana
