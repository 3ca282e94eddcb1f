#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/Material.h"

#include <memory>
#include <vector>

namespace kivrana {

// A polyline drawn as a ribbon that turns to face the camera (ropes, cables, hoses), unlit in the
// material's colour times the start-to-end colour.
class LineRenderer final : public Component {
public:
    ~LineRenderer() override;

    std::vector<Vector3> positions;
    float startWidth = 0.1f; // metres
    float endWidth = 0.1f;
    float widthMultiplier = 1.0f;
    Color startColor = Color::White();
    Color endColor = Color::White();
    std::shared_ptr<Material> material;
    bool useWorldSpace = true; // false: positions are in the object's local space

    int PositionCount() const { return int(positions.size()); }
    void SetPositionCount(int count);
    void SetPosition(int index, const Vector3& position);
    Vector3 GetPosition(int index) const;
    void SetPositions(const std::vector<Vector3>& points) { positions = points; }
    // The points in world space.
    std::vector<Vector3> WorldPositions() const;

    void OnEnabled() override;
    void OnDisabled() override;
};

struct RibbonVertex {
    Vector3 position;
    Color color;
};

// Triangles of a ribbon along `points`, its width going from startWidth to endWidth along its
// length, each section turned to face `eye`.
std::vector<RibbonVertex> BuildRibbon(const std::vector<Vector3>& points, float startWidth, float endWidth,
                                      const Color& startColor, const Color& endColor, const Vector3& eye);

} // namespace kivrana
