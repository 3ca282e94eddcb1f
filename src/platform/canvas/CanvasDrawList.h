#pragma once

// What the screen UI shows this frame, for the renderer.
//
//   CanvasDrawList list;
//   BuildCanvasDrawList(list);          // reads the running engine's scenes
//   for (const CanvasDrawItem& item : list.items) { ... }  // draw in this order, back to front
//
// Coordinates are canvas units of the 1280 x 720 reference (kCanvasWidth x kCanvasHeight),
// x right and y UP from the bottom-left corner; scale them to the window (y flips for GL's
// top-left window origin if you draw in window pixels).
//
// Order: canvases by ascending sortOrder (ties: loaded scene before objects kept across loads,
// then hierarchy order), a canvas inside another counting only when it overrides the sorting;
// inside a canvas, parents before children, siblings in order; on one object its Image, then its
// Text, then its InputField's text. Only shown objects with enabled components appear, and only
// those below a shown Canvas.
//
// Every item is a quad: `corners` are its four corners (bottom-left, bottom-right, top-right,
// top-left of the element's own rectangle, after its rotation, scale and any running animation),
// `center` / `width` / `height` / `rotation` say the same as a centre, a size and a turn about Z
// in degrees, counter-clockwise. `color` is final: alpha, button tints and fades are applied;
// skip items whose alpha is 0.
//
//   Image: fill the quad with `color` in `shape` (Rounded uses `cornerRadius` canvas units,
//          Circle the ellipse inside the quad); `sprite`, when not empty, is a picture path under
//          the resources folder to draw over the quad multiplied by `color` (draw the plain
//          shape and log once if it cannot be loaded).
//   Text:  draw `text` (UTF-8, may contain '\n') at `fontSize` canvas units a line, in `color`,
//          aligned inside the quad by `alignment`, wrapped at its width. An input field's text
//          (`inside`) has a quad already inset by the field's padding and draws only the whole lines
//          that fit; while the field has the focus (`editing`) the line holding the caret, after the
//          first `caretIndex` bytes of `text`, stays in view. When `showCaret` is set, draw a thin
//          caret line there (the flag already blinks).
//
// `clipped`: draw only inside the axis-aligned box clipMin..clipMax (a scroll area's viewport),
// e.g. with a scissor rectangle.

#include "platform/canvas/Image.h"
#include "platform/canvas/Text.h"
#include "platform/core/Math.h"

#include <array>
#include <cstddef>
#include <string>
#include <vector>

namespace kivrana {

class GameObject;

inline constexpr float kCanvasWidth = 1280;
inline constexpr float kCanvasHeight = 720;

struct CanvasDrawItem {
    enum class Kind { Image, Text };
    Kind kind = Kind::Image;
    const GameObject* object = nullptr; // valid while the list is drawn in the same frame

    std::array<Vector2, 4> corners;
    Vector2 center;
    float width = 0, height = 0; // canvas units after scale
    float rotation = 0;          // degrees about Z, counter-clockwise
    Color color;

    // Image
    ImageShape shape = ImageShape::Rect;
    float cornerRadius = 0; // canvas units after scale
    std::string sprite;

    // Text
    std::string text;
    float fontSize = 0; // canvas units after scale
    TextAlignment alignment = TextAlignment::MiddleCenter;
    bool inside = false;
    bool editing = false;
    bool showCaret = false;
    size_t caretIndex = 0;

    bool clipped = false;
    Vector2 clipMin, clipMax;
};

struct CanvasDrawList {
    std::vector<CanvasDrawItem> items;
};

// Fills `out` (cleared first) with what the shown canvases of the running engine draw now.
void BuildCanvasDrawList(CanvasDrawList& out);

// The two lists put the same pixels on the screen: the same items in the same order, alike in
// everything drawn (which objects they came from does not matter).
bool DrawsAlike(const CanvasDrawList& a, const CanvasDrawList& b);

} // namespace kivrana
