/*
 * Flattens the canvases into a list of draw items with final corners, colours and sizes.
 * BuildCanvasDrawList walks the nodes and appends an image, a text and a field for each as
 * present; Quad fills in the geometry and clipping they share, and the Add functions put the rest
 * on top. DrawsAlike compares two such lists, so that equal pictures can be recognised.
 */
#include "platform/canvas/CanvasDrawList.h"

#include "platform/canvas/ButtonLook.h"
#include "platform/canvas/CanvasWalk.h"
#include "platform/canvas/InputField.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

#include <algorithm>
#include <cmath>

namespace kivrana {
namespace {

constexpr float kCaretBlinkSeconds = 0.5f;

// Scales the colour channels for each look; only Disabled touches alpha as well. Held takes a
// channel of 0.2 to 0.2 + 0.8 * 0.35 = 0.48.
Color Tinted(Color c, ButtonLook look) {
    switch (look) {
    case ButtonLook::Pressed:
        return {c.r * 0.75f, c.g * 0.75f, c.b * 0.75f, c.a};
    case ButtonLook::Held:
        // Lit: a third of the way to white.
        return {c.r + (1 - c.r) * 0.35f, c.g + (1 - c.g) * 0.35f, c.b + (1 - c.b) * 0.35f, c.a};
    case ButtonLook::Disabled:
        return {c.r * 0.6f, c.g * 0.6f, c.b * 0.6f, c.a * 0.6f};
    case ButtonLook::Normal:
        break;
    }
    return c;
}

CanvasDrawItem Quad(const CanvasNode& node, ElementRect rect) {
    CanvasDrawItem item;
    item.object = node.object;
    const Transform& t = *node.object->GetTransform();
    auto corners = rect.WorldCorners(t);
    for (size_t i = 0; i < 4; ++i) {
        // Visual applies the animated scaling to each corner, so the width, height and rotation
        // measured below already include it.
        item.corners[i] = node.Visual(corners[i]);
    }
    // Corner 1 lies along the width from corner 0 and corner 3 along the height; corner 2 is
    // opposite corner 0, which makes their midpoint the centre.
    Vector2 right = item.corners[1] - item.corners[0];
    Vector2 up = item.corners[3] - item.corners[0];
    item.width = std::hypot(right.x, right.y);
    item.height = std::hypot(up.x, up.y);
    item.rotation = std::atan2(right.y, right.x) * Mathf::Rad2Deg;
    item.center = (item.corners[0] + item.corners[2]) * 0.5f;
    item.clipped = node.clipped;
    item.clipMin = node.clipMin;
    item.clipMax = node.clipMax;
    return item;
}

// Font sizes and corner radii are single numbers, so they follow the vertical scale alone; the
// absolute value keeps them positive on a mirrored object.
float ScaleOf(const CanvasNode& node) {
    Vector3 s = node.object->GetTransform()->LossyScale();
    return std::fabs(s.y) * node.visualScale;
}

void AddImage(const CanvasNode& node, const Image& image, CanvasDrawList& out) {
    ElementRect rect = node.rect;
    // A partial fill keeps its left edge: shrink the width about the left side.
    float fill = Mathf::Clamp01(image.fillAmount);
    // Returning here also keeps the division below away from 0.
    if (fill <= 0) {
        return;
    }
    // The left edge lies pivotX * width from the pivot point, and that product must not change.
    // Width 200, pivot 0.5 and fill 0.25 give width 50 and pivot 2: the distance is 100 both
    // times.
    rect.pivotX = rect.pivotX / fill;
    rect.width *= fill;
    CanvasDrawItem item = Quad(node, rect);
    item.kind = CanvasDrawItem::Kind::Image;
    item.color = Tinted(image.color, node.parts.look ? node.parts.look->Look() : ButtonLook::Normal);
    // Multiplies the tint's own alpha, so a disabled opaque image at node alpha 0.5 ends at 0.3.
    item.color.a *= node.alpha;
    item.shape = image.shape;
    item.cornerRadius = image.cornerRadius * ScaleOf(node);
    item.sprite = image.sprite;
    out.items.push_back(std::move(item));
}

void AddText(const CanvasNode& node, ElementRect rect, const std::string& text, float fontSize, Color color,
             TextAlignment alignment, CanvasDrawList& out) {
    CanvasDrawItem item = Quad(node, rect);
    item.kind = CanvasDrawItem::Kind::Text;
    item.text = text;
    item.fontSize = fontSize * ScaleOf(node);
    item.color = color;
    item.color.a *= node.alpha;
    item.alignment = alignment;
    out.items.push_back(std::move(item));
}

// The rectangle shrunk by `by` on every side; its pivot stays on the same canvas point.
ElementRect Inset(ElementRect rect, float by) {
    auto shrink = [by](float& size, float& pivot) {
        float inner = std::max(0.0f, size - 2 * by);
        // Size 100, pivot 0 and an inset of 10 give size 80 and pivot -0.125: the pivot point now
        // lies 10 outside the smaller rectangle. When nothing is left, 0.5 avoids dividing by 0.
        pivot = inner > 0 ? (pivot * size - (size - inner) * 0.5f) / inner : 0.5f;
        size = inner;
    };
    shrink(rect.width, rect.pivotX);
    shrink(rect.height, rect.pivotY);
    return rect;
}

void AddField(const CanvasNode& node, const InputField& field, CanvasDrawList& out) {
    bool empty = field.text.empty();
    AddText(node, Inset(node.rect, field.padding), empty ? field.placeholder : field.text, field.fontSize,
            empty ? field.placeholderColor : field.textColor, field.alignment, out);
    // AddText has just appended this item, so back() is the field's own text.
    CanvasDrawItem& item = out.items.back();
    item.inside = true;
    if (field.IsFocused()) {
        // The caret shows for the first half of each one-second cycle: at 12.3 s the phase is 0.3
        // and it is visible, at 12.7 s it is hidden.
        double phase = std::fmod(Engine::Current().GetClock().realTime, 2.0 * kCaretBlinkSeconds);
        item.editing = true;
        item.showCaret = phase < kCaretBlinkSeconds;
        // An empty field shows its placeholder, so the caret index must not refer to that text.
        item.caretIndex = empty ? 0 : field.Caret();
    }
}

} // namespace

bool DrawsAlike(const CanvasDrawList& a, const CanvasDrawList& b) {
    auto alike = [](const CanvasDrawItem& x, const CanvasDrawItem& y) {
        // Width, height, rotation and centre are left out because Quad derives them from the
        // corners. Clip bounds count only when clipping is on, and the object itself is not
        // compared.
        return x.kind == y.kind && x.corners == y.corners && x.color == y.color && x.shape == y.shape &&
               x.cornerRadius == y.cornerRadius && x.sprite == y.sprite && x.text == y.text &&
               x.fontSize == y.fontSize && x.alignment == y.alignment && x.inside == y.inside &&
               x.editing == y.editing && x.showCaret == y.showCaret && x.caretIndex == y.caretIndex &&
               x.clipped == y.clipped && (!x.clipped || (x.clipMin == y.clipMin && x.clipMax == y.clipMax));
    };
    // Passing both end iterators makes lists of different lengths compare unequal.
    return std::equal(a.items.begin(), a.items.end(), b.items.begin(), b.items.end(), alike);
}

void BuildCanvasDrawList(CanvasDrawList& out) {
    // Clearing keeps the vector's capacity, so a list reused between builds need not allocate its
    // storage again.
    out.items.clear();
    WalkCanvases([&](const CanvasNode& node) {
        if (node.alpha <= 0) {
            return;
        }
        // Order matters: the image goes in first, so that text and field content on the same node
        // come after it.
        if (const Image* image = node.parts.image) {
            AddImage(node, *image, out);
        }
        if (const Text* text = node.parts.text) {
            AddText(node, node.rect, text->text, text->fontSize, text->color, text->alignment, out);
        }
        if (const InputField* field = node.parts.field) {
            AddField(node, *field, out);
        }
    });
}

} // namespace kivrana
