/*
 * Turns an element's size and pivot into canvas corners and hit tests. RectTransform's own methods
 * go through ElementRect, so objects with and without the component share one calculation.
 */
#include "platform/canvas/RectTransform.h"

#include "platform/core/GameObject.h"
#include "platform/core/Register.h"

namespace kivrana {

ElementRect ElementRect::Of(const GameObject& object) {
    const auto* rect = object.GetComponent<RectTransform>();
    if (!rect) {
        return {};
    }
    return {rect->width, rect->height, rect->pivotX, rect->pivotY};
}

// With width 200, height 50 and pivot (0.5, 0), the local corners run from (-100, 0) to (100, 50)
// before the transform is applied. The order matters to callers: ScrollArea reads index 0 as the
// low corner and index 2 as the high one.
std::array<Vector2, 4> ElementRect::WorldCorners(const Transform& transform) const {
    Vector2 lo = LocalMin(), hi = LocalMax();
    const Vector2 local[4] = {{lo.x, lo.y}, {hi.x, lo.y}, {hi.x, hi.y}, {lo.x, hi.y}};
    std::array<Vector2, 4> out;
    for (int i = 0; i < 4; ++i) {
        Vector3 w = transform.TransformPoint({local[i].x, local[i].y, 0});
        out[size_t(i)] = {w.x, w.y};
    }
    return out;
}

bool ElementRect::Contains(const Transform& transform, Vector2 canvasPoint) const {
    // In the element's own frame the test is a plain rectangle, whatever its rotation and scale.
    Vector3 p = transform.InverseTransformPoint({canvasPoint.x, canvasPoint.y, transform.Position().z});
    Vector2 lo = LocalMin(), hi = LocalMax();
    // Edges count as inside, so neighbours that share an edge both contain a point on it.
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y;
}

std::array<Vector2, 4> RectTransform::WorldCorners() const {
    return ElementRect::Of(*GetGameObject()).WorldCorners(*GetTransform());
}

bool RectTransform::Contains(Vector2 canvasPoint) const {
    return ElementRect::Of(*GetGameObject()).Contains(*GetTransform(), canvasPoint);
}

KIVRANA_COMPONENT(RectTransform) {
    KV_FIELD(width).Min(0);
    KV_FIELD(height).Min(0);
    KV_FIELD(pivotX);
    KV_FIELD(pivotY);
}

} // namespace kivrana
