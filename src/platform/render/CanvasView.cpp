/*
 * Turns a canvas draw list into UiRenderer calls, in list order, so later items land on top.
 * CanvasView::Fit gives the scale and margins that centre the canvas in the window, and
 * PaintCanvas passes positions, sizes, font sizes and corner radii through that view.
 */
#include "platform/render/CanvasView.h"

#include "platform/canvas/CanvasDrawList.h"
#include "platform/render/UiRenderer.h"

#include <algorithm>

namespace kivrana {
namespace {

UiRenderer::Align Horizontal(TextAlignment a) {
    switch (a) {
    case TextAlignment::UpperLeft:
    case TextAlignment::MiddleLeft:
    case TextAlignment::LowerLeft:
        return UiRenderer::Align::Start;
    case TextAlignment::UpperRight:
    case TextAlignment::MiddleRight:
    case TextAlignment::LowerRight:
        return UiRenderer::Align::End;
    default:
        return UiRenderer::Align::Center;
    }
}

// Upper maps to End and Lower to Start because the renderer's vertical axis runs upwards.
UiRenderer::Align Vertical(TextAlignment a) {
    switch (a) {
    case TextAlignment::UpperLeft:
    case TextAlignment::UpperCenter:
    case TextAlignment::UpperRight:
        return UiRenderer::Align::End;
    case TextAlignment::LowerLeft:
    case TextAlignment::LowerCenter:
    case TextAlignment::LowerRight:
        return UiRenderer::Align::Start;
    default:
        return UiRenderer::Align::Center;
    }
}

UiRenderer::Shape ShapeOf(ImageShape s) {
    return s == ImageShape::Rounded  ? UiRenderer::Shape::Rounded
           : s == ImageShape::Circle ? UiRenderer::Shape::Ellipse
                                     : UiRenderer::Shape::Rect;
}

} // namespace

CanvasView CanvasView::Fit(float width, float height) {
    // The smaller ratio fits the whole canvas in. A 1280 x 720 canvas in a 1920 x 1200 window gets
    // scale 1.5 and margins 0 and 60. The floor keeps the scale above zero for an empty window.
    float scale = std::max(std::min(width / kCanvasWidth, height / kCanvasHeight), 1e-4f);
    return {scale, (width - kCanvasWidth * scale) * 0.5f, (height - kCanvasHeight * scale) * 0.5f};
}

void PaintCanvas(const CanvasDrawList& list, const CanvasView& view, UiRenderer& ui,
                 std::vector<size_t>* firstQuads) {
    if (firstQuads) {
        firstQuads->clear();
    }
    for (const CanvasDrawItem& item : list.items) {
        // Recorded before the skip below, so indices match the list's: item i owns the quads from
        // entry i up to entry i + 1, and a skipped item has two equal entries.
        if (firstQuads) {
            firstQuads->push_back(ui.QuadCount());
        }
        // A fully transparent text still has to show its caret.
        if (item.color.a <= 0.0f && !item.showCaret) {
            continue;
        }
        if (item.clipped) {
            Vector2 lo = view.ToPixels(item.clipMin), hi = view.ToPixels(item.clipMax);
            ui.Clip(lo.x, lo.y, hi.x, hi.y);
        } else {
            // The clip stays set between items, so an unclipped one must reset it.
            ui.Unclip();
        }
        UiRenderer::Box box{view.ToPixels(item.center),
                            {item.width * 0.5f * view.scale, item.height * 0.5f * view.scale},
                            item.rotation * Mathf::Deg2Rad};
        if (item.kind == CanvasDrawItem::Kind::Image) {
            // An item whose picture cannot be added falls back to its plain shape.
            if (item.sprite.empty() || !ui.AddPicture(box, item.sprite, item.color)) {
                ui.AddShape(box, ShapeOf(item.shape), item.color, item.cornerRadius * view.scale);
            }
            continue;
        }
        UiRenderer::TextPlacement place;
        place.horizontal = Horizontal(item.alignment);
        place.vertical = Vertical(item.alignment);
        place.inside = item.inside;
        place.caret = item.editing ? std::optional<size_t>(item.caretIndex) : std::nullopt;
        place.showCaret = item.showCaret;
        ui.AddText(box, item.text, item.fontSize * view.scale, item.color, place);
    }
    if (firstQuads) {
        // The closing entry gives the last item an end, making one entry more than there are
        // items.
        firstQuads->push_back(ui.QuadCount());
    }
    ui.Unclip();
}

} // namespace kivrana
