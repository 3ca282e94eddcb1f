#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace kivrana {

class RectTransform;

// A viewport (its own rectangle) over a larger content element that moves under a drag or the
// wheel. The content stays covering the viewport: it cannot be pulled past its ends, and content
// smaller than the viewport stays aligned to the viewport's top (or left). Children are drawn
// clipped to the viewport and take no taps outside it.
class ScrollArea : public Component {
public:
    Ref<RectTransform> content; // a child of this object, neither rotated nor scaled
    bool horizontal = false;
    bool vertical = true;
    float wheelStep = 40; // canvas units per wheel notch

    // Moves the content by a canvas delta along the enabled axes, then keeps it in bounds.
    void ScrollBy(Vector2 delta);
    // Wheel notches: positive is up, towards the start of the content.
    void Wheel(float notches) { ScrollBy({0, -notches * wheelStep}); }
    // Moves the content the least that brings the element (inside the content) fully into view,
    // as far as the content's ends allow.
    void ScrollIntoView(const RectTransform& element);

    void Start() override { ScrollBy({0, 0}); }
};

} // namespace kivrana
