/*
 * Keeps a polyline's points and its place in the render world's list of lines, and turns points
 * into camera-facing triangles. WorldPositions yields points in the space BuildRibbon needs, the
 * same one as the eye. BuildRibbon itself is a free function that reads no component state, so its
 * result depends on its arguments alone.
 */
#include "platform/render/LineRenderer.h"

#include "platform/core/GameObject.h"
#include "platform/core/Register.h"
#include "platform/render/RenderWorld.h"

namespace kivrana {

KIVRANA_COMPONENT(LineRenderer) {
    KV_FIELD(positions);
    KV_FIELD(startWidth).Min(0);
    KV_FIELD(endWidth).Min(0);
    KV_FIELD(widthMultiplier).Min(0);
    KV_FIELD(startColor);
    KV_FIELD(endColor);
    KV_FIELD(material);
    KV_FIELD(useWorldSpace);
}

LineRenderer::~LineRenderer() {
    RenderWorld::Leave(RenderWorld::Get().lines, this);
}

void LineRenderer::OnEnabled() {
    RenderWorld::Join(RenderWorld::Get().lines, this);
}

void LineRenderer::OnDisabled() {
    RenderWorld::Leave(RenderWorld::Get().lines, this);
}

// A negative count empties the line; shrinking drops points from the end.
void LineRenderer::SetPositionCount(int count) {
    positions.resize(size_t(std::max(count, 0)));
}

void LineRenderer::SetPosition(int index, const Vector3& position) {
    if (index >= 0 && size_t(index) < positions.size()) {
        positions[size_t(index)] = position;
    }
}

// An index out of range reads as the zero vector, just as SetPosition ignores one.
Vector3 LineRenderer::GetPosition(int index) const {
    return index >= 0 && size_t(index) < positions.size() ? positions[size_t(index)] : Vector3::Zero();
}

std::vector<Vector3> LineRenderer::WorldPositions() const {
    if (useWorldSpace) {
        return positions;
    }
    std::vector<Vector3> out;
    out.reserve(positions.size());
    for (const Vector3& p : positions) {
        out.push_back(GetTransform()->TransformPoint(p));
    }
    return out;
}

namespace {

Color Mix(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

} // namespace

std::vector<RibbonVertex> BuildRibbon(const std::vector<Vector3>& points, float startWidth, float endWidth,
                                      const Color& startColor, const Color& endColor, const Vector3& eye) {
    std::vector<RibbonVertex> out;
    size_t n = points.size();
    if (n < 2) {
        return out;
    }
    std::vector<float> along(n, 0.0f);
    for (size_t i = 1; i < n; ++i) {
        along[i] = along[i - 1] + Vector3::Distance(points[i - 1], points[i]);
    }
    // When all points coincide the length is replaced by 1, so that the division for t stays
    // finite.
    float total = along.back() > 1e-6f ? along.back() : 1.0f;
    std::vector<RibbonVertex> left(n), right(n);
    Vector3 lastSide = Vector3::Right();
    for (size_t i = 0; i < n; ++i) {
        // An inner point takes the direction from its previous to its next neighbour, which bends
        // the ribbon evenly at a joint; an end point uses its one segment.
        Vector3 tangent = (points[std::min(i + 1, n - 1)] - points[i == 0 ? 0 : i - 1]).Normalized();
        Vector3 side = Vector3::Cross(tangent, (eye - points[i]).Normalized()).Normalized();
        // Seen end-on the cross product vanishes; keep the previous orientation.
        side = side.SqrMagnitude() > 0.5f ? side : lastSide;
        lastSide = side;
        float t = along[i] / total;
        // Half the width goes to each side: from 0.2 to 0.4, the middle of the line has half =
        // 0.15.
        float half = (startWidth + (endWidth - startWidth) * t) * 0.5f;
        Color c = Mix(startColor, endColor, t);
        left[i] = {points[i] - side * half, c};
        right[i] = {points[i] + side * half, c};
    }
    for (size_t i = 0; i + 1 < n; ++i) {
        // Neighbouring sections share their edge points, so the strip has no gaps; n points give 6
        // * (n - 1) vertices, 12 for three points.
        out.insert(out.end(), {left[i], right[i], right[i + 1], left[i], right[i + 1], left[i + 1]});
    }
    return out;
}

} // namespace kivrana
