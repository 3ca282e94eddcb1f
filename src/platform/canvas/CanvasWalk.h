#pragma once

// The shown UI elements in draw order, shared by the draw list and hit testing.

#include "platform/canvas/RectTransform.h"
#include "platform/core/Math.h"

#include <functional>

namespace kivrana {

class Animator;
class ButtonLookSource;
class Canvas;
class GameObject;
class Image;
class InputField;
class ScrollArea;
class Text;

// The UI components of one object that are enabled now, found in one pass over its components.
struct CanvasParts {
    Canvas* canvas = nullptr;
    RectTransform* rect = nullptr;
    Image* image = nullptr;
    Text* text = nullptr;
    InputField* field = nullptr;
    Animator* animator = nullptr;
    ScrollArea* scroll = nullptr;
    const ButtonLookSource* look = nullptr;
    bool hasHandler = false;

    static CanvasParts Of(const GameObject& object);
    // An Image or Text with raycastTarget, or any pointer handler.
    bool TakesTaps() const;
};

struct CanvasNode {
    GameObject* object = nullptr;
    CanvasParts parts;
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
