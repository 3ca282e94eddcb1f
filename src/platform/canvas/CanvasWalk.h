#pragma once

// The shown UI elements in draw order, shared by the draw list and hit testing.

#include "platform/canvas/RectTransform.h"
#include "platform/core/Math.h"

#include <functional>

namespace kivrana {

class GameObject;

struct CanvasNode {
    GameObject* object = nullptr;
    ElementRect rect;
    // Running animations of this object and its parents: drawn point = point * scale + offset.
    float visualScale = 1;
    Vector2 visualOffset;
    float alpha = 1;
    bool clipped = false;
    Vector2 clipMin, clipMax;

    Vector2 Visual(Vector2 p) const { return p * visualScale + visualOffset; }
    bool InsideClip(Vector2 p) const {
        return !clipped || (p.x >= clipMin.x && p.x <= clipMax.x && p.y >= clipMin.y && p.y <= clipMax.y);
    }
};

// Calls fn for every shown object below a shown, enabled Canvas, back to front.
void WalkCanvases(const std::function<void(const CanvasNode&)>& fn);

} // namespace kivrana
