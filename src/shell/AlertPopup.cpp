/*
 * Fills the popup's title and message texts, doing nothing for a text that is not set, and
 * registers the two button handlers and Close as operations.
 */
#include "shell/AlertPopup.h"

#include "platform/canvas/Text.h"
#include "platform/core/Register.h"

namespace kivrana {

void AlertPopup::SetTitle(const std::string& value) {
    if (Text* t = title.Get()) {
        t->SetText(value);
    }
}

void AlertPopup::SetText(const std::string& value) {
    if (Text* t = text.Get()) {
        t->SetText(value);
    }
}

KIVRANA_COMPONENT(AlertPopup) {
    KV_FIELD(title);
    KV_FIELD(text);
    KV_OP(OnButtonPressed);
    KV_OP(OnCloseButtonPressed);
    KV_OP(Close);
}

} // namespace kivrana
