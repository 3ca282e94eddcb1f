/*
 * Turns the canvas box of each camera's screen area into a rectangle of whole window pixels,
 * ordered by camera depth and read afresh from RenderWorld on every call.
 */
#include "platform/render/ScreenArea.h"

#include "platform/canvas/CanvasModule.h"
#include "platform/render/Camera.h"
#include "platform/render/CanvasView.h"
#include "platform/render/RenderWorld.h"

#include <algorithm>
#include <cmath>

namespace kivrana {

std::vector<ScreenAreaView> ScreenAreaViews(int windowWidth, int windowHeight) {
    std::vector<ScreenAreaView> views;
    const CanvasView canvas = CanvasView::Fit(float(windowWidth), float(windowHeight));
    for (Camera* camera : RenderWorld::Get().cameras) {
        const GameObject* area = camera->screenArea.Get();
        const auto box = area ? CanvasModule::BoxOf(*area) : std::nullopt;
        if (!box) {
            continue;
        }
        // Both corners are rounded, not a corner and a size, so areas that share a canvas edge
        // share a pixel edge: 10.4 to 20.6 gives x 10, width 11.
        const Vector2 lo = canvas.ToPixels(box->min), hi = canvas.ToPixels(box->max);
        const int x0 = std::clamp(int(std::lround(lo.x)), 0, windowWidth);
        const int y0 = std::clamp(int(std::lround(lo.y)), 0, windowHeight);
        const int x1 = std::clamp(int(std::lround(hi.x)), 0, windowWidth);
        const int y1 = std::clamp(int(std::lround(hi.y)), 0, windowHeight);
        // A box wholly outside the window clamps to zero size and is dropped.
        if (x1 > x0 && y1 > y0) {
            views.push_back({camera, x0, y0, x1 - x0, y1 - y0});
        }
    }
    std::stable_sort(views.begin(), views.end(), [](const ScreenAreaView& a, const ScreenAreaView& b) {
        return a.camera->depth < b.camera->depth;
    });
    return views;
}

} // namespace kivrana
