#include "platform/render/Mesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <tuple>
#include <vector>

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
        {MeshShape::Prism, 2 * 3 * 1.5f / 2},
        // 5 cm chamfers: each edge loses a prism of c^2 / 2 along its straight part, each corner
        // all but a sixth of its c^3 cube.
        {MeshShape::BevelBox,
         2 * 3 * 1.5f - 2 * 0.05f * 0.05f * (2 + 3 + 1.5f - 6 * 0.05f) - 20.0f / 3 * 0.05f * 0.05f * 0.05f},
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
            EXPECT_NEAR(volume, c.volume, c.volume * (c.shape == MeshShape::BevelBox ? 1e-4f : 0.05f));
        }
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(m.boundsMax[i] - m.boundsMin[i], size[i], size[i] * 0.02f) << "axis " << i;
            EXPECT_NEAR(m.boundsMax[i] + m.boundsMin[i], 0, 1e-4f) << "axis " << i;
        }
    }
}

TEST(Mesh, CompositesHaveOneClosedPartPerMaterialSlot) {
    for (MeshShape shape : {MeshShape::Wheel, MeshShape::Cabin, MeshShape::TrafficLight, MeshShape::Tyre,
                            MeshShape::Conifer, MeshShape::Broadleaf}) {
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

// A tree fills its size standing on its bottom, the crown over the trunk and as wide as the size.
TEST(Mesh, TreesStandInTheirSizeCrownOverTrunk) {
    const Vector3 size{3, 8, 3};
    for (MeshShape shape : {MeshShape::Conifer, MeshShape::Broadleaf}) {
        SCOPED_TRACE(int(shape));
        MeshData m = BuildMesh(shape, size, 24);
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(m.boundsMax[i] - m.boundsMin[i], size[i], size[i] * 0.02f) << "axis " << i;
        }
        float trunkTop = -1e9f, crownBottom = 1e9f, trunkWidth = 0;
        for (uint32_t i = 0; i < m.submeshes[0].count; ++i) {
            trunkTop = std::max(trunkTop, m.vertices[i].y);
            trunkWidth = std::max(trunkWidth, std::fabs(m.vertices[i].x));
        }
        for (uint32_t i = m.submeshes[1].first; i < m.submeshes[1].first + m.submeshes[1].count; ++i) {
            crownBottom = std::min(crownBottom, m.vertices[i].y);
        }
        EXPECT_NEAR(m.boundsMin.y, -4, 1e-4f) << "standing on the bottom";
        EXPECT_LT(crownBottom, trunkTop) << "the trunk reaches into the crown";
        EXPECT_GT(crownBottom, -4 + 1.0f) << "over a bare trunk";
        EXPECT_LT(trunkWidth, 0.5f);
    }
}

// The tread: lugs stand proud of the carcass to the tyre's full size, each row between the
// lugs of the other; the rim and the hub lie inside the tyre's round.
TEST(Mesh, TyreTreadLugsStandProudAndStaggerRoundTheCarcass) {
    const Vector3 size{1.2f, 0.5f, 1.2f};
    constexpr int kLugs = 12;
    MeshData m = BuildMesh(MeshShape::Tyre, size, kLugs);
    EXPECT_NEAR(m.boundsMax.x, 0.6f, 1e-3f);
    EXPECT_NEAR(m.boundsMax.z, 0.6f, 1e-3f);
    const auto& tyre = m.submeshes[0];
    // The angles of the outermost points, per row of lugs (y < 0 and y > 0).
    std::vector<float> angles[2];
    float carcass = 0;
    for (uint32_t i = tyre.first; i < tyre.first + tyre.count; ++i) {
        const Vector3& v = m.vertices[i];
        float radius = std::hypot(v.x, v.z);
        if (radius > 0.6f - 1e-3f) {
            angles[v.y > 0 ? 1 : 0].push_back(std::atan2(v.z, v.x));
        } else {
            carcass = std::max(carcass, radius);
        }
    }
    EXPECT_LT(carcass, 0.6f * 0.93f) << "the grooves between the lugs";
    ASSERT_FALSE(angles[0].empty());
    ASSERT_FALSE(angles[1].empty());
    // Lug k of the first row is centred on k turns of 1/12; the second row sits half a lug on.
    const float step = 2 * Mathf::Pi / kLugs;
    for (int row = 0; row < 2; ++row) {
        for (float a : angles[row]) {
            float phase = std::fmod(a / step - 0.5f * float(row) + 100.0f, 1.0f);
            EXPECT_TRUE(phase < 0.3f || phase > 0.7f) << "row " << row << " angle " << a;
        }
    }
    for (uint32_t i = m.submeshes[1].first; i < m.submeshes[1].first + m.submeshes[1].count; ++i) {
        EXPECT_LT(std::hypot(m.vertices[i].x, m.vertices[i].z), 0.6f * 0.63f);
    }
}

// Round the four sides the bands alternate between the two slots, each band as wide as the
// others, and together they cover the sides; top and bottom take the first slot.
TEST(Mesh, StripesAlternateInEqualBandsRoundTheSides) {
    for (const Vector3& size :
         {Vector3{0.3f, 1.0f, 0.3f}, Vector3{2.3f, 0.8f, 0.6f}, Vector3{2.3f, 0.7f, 0.02f}}) {
        SCOPED_TRACE(std::to_string(size.x) + " x " + std::to_string(size.y) + " x " +
                     std::to_string(size.z));
        MeshData m = BuildMesh(MeshShape::Stripes, size, 16);
        ASSERT_EQ(m.submeshes.size(), 2u);
        EXPECT_TRUE(ClosedAndConsistent(m, 0, uint32_t(m.vertices.size())));
        EXPECT_NEAR(SignedVolume(m, 0, uint32_t(m.vertices.size())), size.x * size.y * size.z,
                    size.x * size.y * size.z * 1e-3f);
        float sideArea[2] = {0, 0};
        for (int slot = 0; slot < 2; ++slot) {
            const auto& sub = m.submeshes[size_t(slot)];
            for (uint32_t t = sub.first; t < sub.first + sub.count; t += 3) {
                const Vector3 &a = m.vertices[t], &b = m.vertices[t + 1], &c = m.vertices[t + 2];
                Vector3 n = Vector3::Cross(b - a, c - a);
                if (std::fabs(n.y) < 1e-6f) {
                    sideArea[slot] += n.Magnitude() / 2;
                } else {
                    EXPECT_EQ(slot, 0) << "top and bottom";
                }
            }
        }
        const float sides = 2 * (size.x + size.z) * size.y;
        EXPECT_NEAR(sideArea[0] + sideArea[1], sides, sides * 1e-4f);
        // Equal bands round a closed loop: each slot takes half of every full turn of the pattern.
        EXPECT_NEAR(sideArea[1], sides / 2, sides * 0.05f);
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
