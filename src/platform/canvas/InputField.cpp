/*
 * Edits a UTF-8 string at a caret held as a byte offset, and keeps track of which field has the
 * focus. One file-wide reference names the focused field, so focusing a second field first ends
 * the edit of the first. Typed text and editing keys meet in Key and Insert, which work in whole
 * code points found by the two boundary helpers.
 */
#include "platform/canvas/InputField.h"

#include "platform/core/Register.h"

namespace kivrana {
namespace {

Ref<InputField> gFocused;

bool IsContinuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Steps back over continuation bytes to a lead byte: in "aé" (61 C3 A9) it goes from 3 past 2 to
// 1. At 0 it stays at 0.
size_t PreviousBoundary(const std::string& s, size_t at) {
    while (at > 0) {
        --at;
        if (!IsContinuation(s[at])) {
            break;
        }
    }
    return at;
}

size_t NextBoundary(const std::string& s, size_t at) {
    if (at >= s.size()) {
        return s.size();
    }
    ++at;
    while (at < s.size() && IsContinuation(s[at])) {
        ++at;
    }
    return at;
}

} // namespace

void InputField::SetText(std::string value) {
    text = std::move(value);
    caret_ = text.size();
}

void InputField::Focus() {
    if (!IsActiveAndEnabled() || !interactable) {
        return;
    }
    // Blur clears gFocused and runs the other field's onEndEdit, so it must come before this field
    // takes the focus.
    if (InputField* other = gFocused.Get(); other && other != this) {
        other->Blur();
    }
    gFocused = this;
    caret_ = text.size();
}

void InputField::Blur() {
    if (gFocused.Get() != this) {
        return;
    }
    // Cleared before the calls, so that onEndEdit finds the field unfocused and a nested Blur
    // returns at once.
    gFocused = nullptr;
    InvokeAll(onEndEdit);
}

bool InputField::IsFocused() const {
    return gFocused.Get() == this;
}

InputField* InputField::Focused() {
    InputField* f = gFocused.Get();
    return f && f->IsActiveAndEnabled() ? f : nullptr;
}

size_t InputField::CodePointCount() const {
    size_t n = 0;
    for (char c : text) {
        n += IsContinuation(c) ? 0 : 1;
    }
    return n;
}

void InputField::Insert(std::string_view piece) {
    if (characterLimit > 0 && CodePointCount() >= size_t(characterLimit)) {
        return;
    }
    // text is public and may have been shortened without moving the caret; insert throws when
    // given a position past the end.
    caret_ = std::min(caret_, text.size());
    text.insert(caret_, piece);
    caret_ += piece.size();
}

void InputField::OnTextInput(const std::string& typed) {
    for (size_t i = 0; i < typed.size();) {
        size_t end = NextBoundary(typed, i);
        char c = typed[i];
        if (c == '\b') {
            Key(EditKey::Backspace);
        } else if (c == '\n' || c == '\r') {
            Key(EditKey::Enter);
        } else if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) {
            // One code point per call, so the limit is checked between them: with a limit of 3 and
            // "ab" present, typing "cde" adds just "c".
            Insert(std::string_view(typed).substr(i, end - i));
        }
        i = end;
    }
}

void InputField::Key(EditKey key) {
    caret_ = std::min(caret_, text.size());
    switch (key) {
    case EditKey::Backspace:
        if (caret_ > 0) {
            size_t from = PreviousBoundary(text, caret_);
            text.erase(from, caret_ - from);
            caret_ = from;
        }
        break;
    case EditKey::Delete:
        // At the end of the text NextBoundary gives the size, so nothing is erased.
        text.erase(caret_, NextBoundary(text, caret_) - caret_);
        break;
    case EditKey::Left:
        caret_ = PreviousBoundary(text, caret_);
        break;
    case EditKey::Right:
        caret_ = NextBoundary(text, caret_);
        break;
    case EditKey::Home:
        caret_ = 0;
        break;
    case EditKey::End:
        caret_ = text.size();
        break;
    case EditKey::Enter:
    case EditKey::Escape:
        Blur();
        break;
    }
}

void InputField::OnPointerDown(const PointerEvent& e) {
    if (e.button == 0) {
        Focus();
    }
}

KIVRANA_COMPONENT(InputField) {
    RegisterTextAlignmentNames();
    KV_FIELD(text);
    KV_FIELD(placeholder);
    KV_FIELD(characterLimit).Min(0);
    KV_FIELD(fontSize).Min(0);
    KV_FIELD(padding).Min(0);
    KV_FIELD(textColor);
    KV_FIELD(placeholderColor);
    KV_FIELD(alignment);
    KV_FIELD(interactable);
    KV_FIELD(onEndEdit);
    KV_OP(SetText);
    KV_OP(Focus);
    KV_OP(Backspace);
}

} // namespace kivrana
