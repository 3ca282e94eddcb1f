/*
 * Lists the canvas's tap targets as text, one line each, converting their boxes to window pixels
 * through CanvasView.
 */
#include "platform/render/WindowBoxes.h"

#include "platform/canvas/CanvasModule.h"
#include "platform/core/GameObject.h"
#include "platform/render/CanvasView.h"

#include <cstdio>

namespace kivrana {
namespace {

std::string Whole(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.0f", double(v));
    // "-0" reads as 0.
    return std::string(text) == "-0" ? "0" : text;
}

} // namespace

std::string WindowBoxLines(Vector2 windowSize) {
    CanvasView view = CanvasView::Fit(windowSize.x, windowSize.y);
    std::string lines;
    for (const ElementBox& box : CanvasModule::TapTargets()) {
        Vector2 lo = view.ToPixels(box.min), hi = view.ToPixels(box.max);
        // Pixels count up from the bottom here, so the top edge is subtracted from the height: in
        // a 600 pixel window, hi.y = 150 prints y=450.
        lines += box.object->Name() + " x=" + Whole(lo.x) + " y=" + Whole(windowSize.y - hi.y) +
                 " w=" + Whole(hi.x - lo.x) + " h=" + Whole(hi.y - lo.y) + "\n";
    }
    return lines;
}

} // namespace kivrana
