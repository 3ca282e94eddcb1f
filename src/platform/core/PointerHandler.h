#pragma once

#include "platform/core/Math.h"

#include <string>

namespace kivrana {

// Receives pointer events: buttons, hold buttons, input fields.
struct PointerEvent {
    int pointerId = 0;
    int button = 0; // 0 primary (left mouse or touch), 1 right, 2 middle
    Vector2 position;
};

class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void OnPointerDown(const PointerEvent& e) { (void)e; }
    virtual void OnPointerUp(const PointerEvent& e) { (void)e; }
    // The pointer pressed on this object moved, wherever it is now.
    virtual void OnPointerDrag(const PointerEvent& e) { (void)e; }
    virtual void OnPointerClick(const PointerEvent& e) { (void)e; }
    virtual void OnTextInput(const std::string& text) { (void)text; }
};

} // namespace kivrana
