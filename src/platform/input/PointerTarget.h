#pragma once

#include "platform/core/Math.h"

#include <string>

namespace kivrana {

// Where pointer and text events for the screen UI go (points in canvas units), and what the UI
// covers, so that the devices can tell a press on a control from a drag on the open view.
class PointerTarget {
public:
    virtual ~PointerTarget() = default;
    virtual void PointerDown(int pointerId, int button, Vector2 point) = 0;
    virtual void PointerUp(int pointerId, int button, Vector2 point) = 0;
    virtual void PointerMove(int pointerId, Vector2 point) = 0;
    virtual void Wheel(Vector2 point, float notches) = 0;
    virtual void TextInput(const std::string& utf8) = 0;
    // A press here lands on a shown UI element (a control, a panel, an ad).
    virtual bool Covers(Vector2 point) const = 0;
    // The wheel here scrolls a UI scroll area.
    virtual bool Scrolls(Vector2 point) const = 0;
};

} // namespace kivrana
