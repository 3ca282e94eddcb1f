#pragma once

#include "platform/core/Math.h"

#include <cstddef>
#include <vector>

namespace kivrana {

class UiRenderer;
struct CanvasDrawList;

// The 1280 x 720 reference canvas scaled uniformly to fit a window and centred in it.
struct CanvasView {
    float scale = 1, offsetX = 0, offsetY = 0;

    static CanvasView Fit(float width, float height);
    // Canvas point to pixels, y up from the bottom left.
    Vector2 ToPixels(Vector2 canvas) const {
        return {canvas.x * scale + offsetX, canvas.y * scale + offsetY};
    }
    // A point in window coordinates (y down from the top left) to a canvas point.
    Vector2 FromWindow(float x, float y, float windowHeight) const {
        return {(x - offsetX) / scale, (windowHeight - y - offsetY) / scale};
    }
};

// Hands the draw list to the UI renderer in its order. With firstQuads, item i's quads are the
// batch's quads [(*firstQuads)[i], (*firstQuads)[i + 1]).
void PaintCanvas(const CanvasDrawList& list, const CanvasView& view, UiRenderer& ui,
                 std::vector<size_t>* firstQuads = nullptr);

} // namespace kivrana
