#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

#include <array>

namespace kivrana {

// The screen area of a UI element. Its position, rotation and scale are those of the object's
// Transform: the world position (x, y) is the pivot's canvas point in the 1280 x 720 reference.
class RectTransform : public Component {
public:
    float width = 100;   // canvas units, before scale
    float height = 100;  // canvas units, before scale
    float pivotX = 0.5f; // 0 left edge, 1 right edge
    float pivotY = 0.5f; // 0 bottom edge, 1 top edge

    // The rectangle in the object's own frame, relative to the pivot.
    Vector2 LocalMin() const { return {-pivotX * width, -pivotY * height}; }
    Vector2 LocalMax() const { return {(1 - pivotX) * width, (1 - pivotY) * height}; }
    // Bottom-left, bottom-right, top-right, top-left in canvas units.
    std::array<Vector2, 4> WorldCorners() const;
    bool Contains(Vector2 canvasPoint) const;
};

// The size and pivot of an object's element; an object without a RectTransform counts as a
// 100 x 100 square around its position.
struct ElementRect {
    float width = 100, height = 100, pivotX = 0.5f, pivotY = 0.5f;
    static ElementRect Of(const GameObject& object);
    Vector2 LocalMin() const { return {-pivotX * width, -pivotY * height}; }
    Vector2 LocalMax() const { return {(1 - pivotX) * width, (1 - pivotY) * height}; }
    std::array<Vector2, 4> WorldCorners(const Transform& transform) const;
    bool Contains(const Transform& transform, Vector2 canvasPoint) const;
};

} // namespace kivrana
