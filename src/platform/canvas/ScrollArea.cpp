/*
 * Moves a content element under a viewport by comparing the world corners of both. ScrollIntoView
 * works out the shift an element needs and hands it to ScrollBy, which applies it and then
 * corrects the position.
 */
#include "platform/canvas/ScrollArea.h"

#include "platform/canvas/RectTransform.h"
#include "platform/core/GameObject.h"
#include "platform/core/Register.h"

namespace kivrana {
namespace {

// The offset that keeps [lo, hi] covering [viewLo, viewHi], or pinned at the start when shorter.
float Clamped(float lo, float hi, float viewLo, float viewHi, bool startAtHigh) {
    if (hi - lo <= viewHi - viewLo) {
        return startAtHigh ? viewHi - hi : viewLo - lo;
    }
    // The content is longer than the view here, so it can leave a gap at one end at most: [-250,
    // 50] over a view of [0, 100] gets +50 and becomes [-200, 100].
    if (lo > viewLo) {
        return viewLo - lo;
    }
    if (hi < viewHi) {
        return viewHi - hi;
    }
    return 0;
}

// How far [lo, hi] must move to lie within [viewLo, viewHi]; longer than the view, its start shows.
float IntoView(float lo, float hi, float viewLo, float viewHi, bool startAtHigh) {
    if (hi - lo > viewHi - viewLo) {
        return startAtHigh ? viewHi - hi : viewLo - lo;
    }
    if (lo < viewLo) {
        return viewLo - lo;
    }
    // An element at [110, 150] in a view of [0, 100] gets -50 and ends at [60, 100].
    if (hi > viewHi) {
        return viewHi - hi;
    }
    return 0;
}

} // namespace

void ScrollArea::ScrollIntoView(const RectTransform& element) {
    auto view = ElementRect::Of(*GetGameObject()).WorldCorners(*GetTransform());
    auto box = element.WorldCorners();
    // Vertical content starts at its top, the high y, and horizontal content at its left, the low
    // x; hence the two different flags.
    ScrollBy({IntoView(box[0].x, box[2].x, view[0].x, view[2].x, false),
              IntoView(box[0].y, box[2].y, view[0].y, view[2].y, true)});
}

void ScrollArea::ScrollBy(Vector2 delta) {
    RectTransform* c = content.Get();
    if (!c) {
        return;
    }
    Transform* ct = c->GetTransform();
    Vector3 p = ct->Position();
    p.x += horizontal ? delta.x : 0;
    p.y += vertical ? delta.y : 0;
    ct->SetPosition(p);

    // Measured after the move, since the correction depends on where the content now lies.
    auto view = ElementRect::Of(*GetGameObject()).WorldCorners(*GetTransform());
    auto box = c->WorldCorners();
    Vector3 fix;
    if (vertical) {
        fix.y = Clamped(box[0].y, box[2].y, view[0].y, view[2].y, true);
    }
    if (horizontal) {
        fix.x = Clamped(box[0].x, box[2].x, view[0].x, view[2].x, false);
    }
    ct->SetPosition(ct->Position() + fix);
}

KIVRANA_COMPONENT(ScrollArea) {
    KV_FIELD(content);
    KV_FIELD(horizontal);
    KV_FIELD(vertical);
    KV_FIELD(wheelStep).Min(0);
}

} // namespace kivrana
