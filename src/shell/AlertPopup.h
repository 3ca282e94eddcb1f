#pragma once

#include "platform/core/Object.h"
#include "shell/Popup.h"

#include <string>

namespace kivrana {

class Text;

// A message with a title; both of its buttons close it.
class AlertPopup : public Popup {
public:
    Ref<Text> title;
    Ref<Text> text;

    void SetTitle(const std::string& value);
    void SetText(const std::string& value);
    void OnButtonPressed() { Close(); }
    void OnCloseButtonPressed() { Close(); }
};

} // namespace kivrana
