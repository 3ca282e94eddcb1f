#include "platform/render/Mesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <tuple>

namespace kivrana {
namespace {

using Key = std::tuple<float, float, float>;
Key KeyOf(const Vector3& v) {
    return {v.x, v.y, v.z};
}

// Every directed edge must meet its reverse exactly once: the surface is closed and consistently wound.
bool ClosedAndConsistent(const MeshData& m, uint32_t first, uint32_t count) {
    std::map<std::pair<Key, Key>, int> edges;
    for (uint32_t t = first; t < first + count; t += 3) {
        for (int k = 0; k < 3; ++k) {
            edges[{KeyOf(m.vertices[t + uint32_t(k)]), KeyOf(m.vertices[t + uint32_t((k + 1) % 3)])}]++;
        }
    }
    for (const auto& [edge, n] : edges) {
        auto reverse = edges.find({edge.second, edge.first});
        if (n != 1 || reverse == edges.end() || reverse->second != 1) {
            return false;
        }
    }
    return true;
}

// Positive when every triangle's Cross(b - a, c - a) points outwards.
float SignedVolume(const MeshData& m, uint32_t first, uint32_t count) {
    double v = 0;
    for (uint32_t t = first; t < first + count; t += 3) {
        const Vector3 &a = m.vertices[t], &b = m.vertices[t + 1], &c = m.vertices[t + 2];
        v += Vector3::Dot(a, Vector3::Cross(b, c)) / 6.0;
    }
    return float(v);
}

TEST(Mesh, SolidShapesAreClosedWoundOutwardsAndFillTheirSize) {
    const Vector3 size{2, 3, 1.5f};
    constexpr int kSegments = 24;
    // Volume of a prism with a regular 24-gon base inscribed in an ellipse of radii a, b.
    const float polygon = 0.5f * kSegments * std::sin(2 * Mathf::Pi / kSegments);
    struct Case {
        MeshShape shape;
        float volume;
    };
    const Case cases[] = {
        {MeshShape::Box, 2 * 3 * 1.5f},
        {MeshShape::Cylinder, polygon * 1.0f * 0.75f * 3},
        {MeshShape::Cone, polygon * 1.0f * 0.75f * 3 / 3},
        {MeshShape::Sphere, 4.0f / 3 * Mathf::Pi * 1.0f * 1.5f * 0.75f},
        {MeshShape::Capsule, 0}, // checked for sign and closure only
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.shape));
        MeshData m = BuildMesh(c.shape, size, kSegments);
        ASSERT_EQ(m.submeshes.size(), 1u);
        ASSERT_EQ(m.vertices.size() % 3, 0u);
        EXPECT_TRUE(ClosedAndConsistent(m, 0, uint32_t(m.vertices.size())));
        float volume = SignedVolume(m, 0, uint32_t(m.vertices.size()));
        EXPECT_GT(volume, 0);
        if (c.volume > 0) {
            EXPECT_NEAR(volume, c.volume, c.volume * 0.05f);
        }
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(m.boundsMax[i] - m.boundsMin[i], size[i], size[i] * 0.02f) << "axis " << i;
            EXPECT_NEAR(m.boundsMax[i] + m.boundsMin[i], 0, 1e-4f) << "axis " << i;
        }
    }
}

TEST(Mesh, CompositesHaveOneClosedPartPerMaterialSlot) {
    for (MeshShape shape : {MeshShape::Wheel, MeshShape::Cabin, MeshShape::TrafficLight}) {
        SCOPED_TRACE(int(shape));
        MeshData m = BuildMesh(shape, {0.4f, 1.2f, 1.2f}, 16);
        ASSERT_EQ(int(m.submeshes.size()), SubmeshCount(shape));
        uint32_t next = 0;
        for (const auto& s : m.submeshes) {
            EXPECT_EQ(s.first, next);
            EXPECT_GT(s.count, 0u);
            next = s.first + s.count;
        }
        EXPECT_EQ(next, m.vertices.size());
        // The first part (tyre, body, housing) is a closed solid wound outwards.
        EXPECT_TRUE(ClosedAndConsistent(m, 0, m.submeshes[0].count));
        EXPECT_GT(SignedVolume(m, 0, m.submeshes[0].count), 0);
    }
}

TEST(Mesh, TrafficLightLampsFaceMinusZInOrderRedAmberGreen) {
    MeshData m = BuildMesh(MeshShape::TrafficLight, {0.4f, 1.2f, 0.3f}, 12);
    float lastY = 1e9f;
    for (int slot = 2; slot <= 4; ++slot) {
        const auto& s = m.submeshes[size_t(slot)];
        float y = 0;
        for (uint32_t t = s.first; t < s.first + s.count; t += 3) {
            const Vector3 &a = m.vertices[t], &b = m.vertices[t + 1], &c = m.vertices[t + 2];
            EXPECT_LT(Vector3::Cross(b - a, c - a).z, 0);
            EXPECT_LT(a.z, -0.15f);
            y += a.y;
        }
        y /= float(s.count / 3);
        EXPECT_LT(y, lastY) << "slot " << slot;
        lastY = y;
    }
}

TEST(Mesh, PlaneFacesUpAndSegmentsAreClamped) {
    MeshData plane = BuildMesh(MeshShape::Plane, {4, 1, 2}, 16);
    ASSERT_EQ(plane.vertices.size(), 6u);
    for (size_t t = 0; t < 6; t += 3) {
        const Vector3 &a = plane.vertices[t], &b = plane.vertices[t + 1], &c = plane.vertices[t + 2];
        EXPECT_GT(Vector3::Cross(b - a, c - a).y, 0);
    }
    // 1 segment becomes 3 (a triangular prism: 3 sides of 2 triangles, 2 caps of 3); 1000 becomes 64.
    EXPECT_EQ(BuildMesh(MeshShape::Cylinder, Vector3::One(), 1).vertices.size(),
              size_t(3 * 2 * 3 + 2 * 3 * 3));
    EXPECT_EQ(BuildMesh(MeshShape::Cylinder, Vector3::One(), 1000).vertices.size(),
              BuildMesh(MeshShape::Cylinder, Vector3::One(), 64).vertices.size());
}

} // namespace
} // namespace kivrana
