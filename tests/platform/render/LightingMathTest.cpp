// The renderer's arithmetic that needs no GL: which lights reach an object, the occlusion baked into
// meshes, the sun's shadow map fitted to the view and the quality a renderer starts at.

#include "platform/render/LightCulling.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshOcclusion.h"
#include "platform/render/Quality.h"
#include "platform/render/ShadowFit.h"

#include <gtest/gtest.h>

#include <map>
#include <tuple>

namespace kivrana {
namespace {

TEST(LightCulling, AnObjectGetsOnlyTheLightsWhoseReachTouchesIt) {
    const std::vector<LightReach> lights = {
        {{0, 0, 0}, 5, false, {}, 90},           // point, 5 m
        {{20, 0, 0}, 10, true, {0, 0, 1}, 15},   // spot along +Z, 30 degree cone
        {{-20, 0, 0}, 30, true, {0, 0, -1}, 15}, // spot along -Z
    };
    struct Case {
        Vector3 centre;
        float radius;
        std::vector<int> reached;
    } cases[] = {
        {{0, 0, 3}, 0.5f, {0}},     // inside the point light's range
        {{0, 0, 6}, 0.5f, {}},      // just out of it
        {{0, 0, 6}, 1.5f, {0}},     // its bounds reach in
        {{20, 0, 8}, 0.5f, {1}},    // in the spot's cone
        {{26, 0, 6}, 0.5f, {}},     // beside the cone, within range
        {{20, 0, -5}, 0.5f, {}},    // behind the spot
        {{24, 0, 8}, 3.0f, {1}},    // beside the cone, but its bounds reach in
        {{20, 0, 11}, 0.5f, {}},    // beyond the spot's range
        {{-20, 0, -25}, 1.0f, {2}}, // the far spot
    };
    for (const Case& c : cases) {
        std::array<int, kLightsPerObject> out{};
        int n = LightsReaching(c.centre, c.radius, lights, &out);
        ASSERT_EQ(n, int(c.reached.size())) << c.centre.x << "," << c.centre.z;
        for (int i = 0; i < kLightsPerObject; ++i) {
            EXPECT_EQ(out[size_t(i)], i < n ? c.reached[size_t(i)] : -1);
        }
    }
}

TEST(LightCulling, NoMoreThanFourLightsAnObjectInTheOrderGiven) {
    std::vector<LightReach> lights;
    for (int i = 0; i < 6; ++i) {
        lights.push_back({{float(i), 0, 0}, 50, false, {}, 90});
    }
    std::array<int, kLightsPerObject> out{};
    EXPECT_EQ(LightsReaching({0, 0, 0}, 1, lights, &out), 4);
    EXPECT_EQ(out, (std::array<int, kLightsPerObject>{0, 1, 2, 3}));
}

// The distinct corners and triangles of a built mesh, as the renderer shares them.
std::vector<float> Occlusion(const MeshData& data, std::vector<Vector3>* points) {
    std::vector<uint32_t> indices;
    std::map<std::tuple<float, float, float>, uint32_t> seen;
    for (const Vector3& v : data.vertices) {
        auto [it, fresh] = seen.try_emplace({v.x, v.y, v.z}, uint32_t(points->size()));
        if (fresh) {
            points->push_back(v);
        }
        indices.push_back(it->second);
    }
    return BakeOcclusion(*points, indices);
}

// A box closes round none of its own corners: only the ground term darkens its bottom.
TEST(MeshOcclusion, ABoxIsOpenAtTheTopAndShadedTowardsTheGround) {
    std::vector<Vector3> points;
    std::vector<float> open = Occlusion(BuildMesh(MeshShape::Box, {1, 1, 1}, 16), &points);
    ASSERT_EQ(points.size(), 8u);
    for (size_t i = 0; i < points.size(); ++i) {
        if (points[i].y > 0) {
            EXPECT_FLOAT_EQ(open[i], 1.0f);
        } else {
            EXPECT_GT(open[i], 0.7f);
            EXPECT_LT(open[i], 0.95f);
        }
    }
}

// The rim stands in its tyre: where it meets the tyre's side its corners see less of the sky than
// the tyre's own outer corners at the same height.
TEST(MeshOcclusion, TheRimInsideItsTyreIsOccludedByIt) {
    std::vector<Vector3> points;
    MeshData wheel = BuildMesh(MeshShape::Wheel, {0.4f, 1, 1}, 16);
    std::vector<float> open = Occlusion(wheel, &points);
    float rimLowest = 1, tyreTop = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        float r = std::hypot(points[i].y, points[i].z);
        if (r < 0.33f && std::fabs(points[i].x) > 0.2f) {
            rimLowest = std::min(rimLowest, open[i]);
        }
        if (r > 0.49f && points[i].y > 0.45f) {
            tyreTop = std::max(tyreTop, open[i]);
        }
    }
    EXPECT_LT(rimLowest, tyreTop - 0.1f);
}

ShadowView DownwardView() {
    ShadowView view;
    view.eye = {0, 14, -20};
    view.rotation = Quaternion::Euler(35, 0, 0);
    view.fovY = 60;
    view.aspect = 16.0f / 9.0f;
    view.nearPlane = 0.3f;
    view.distance = 80;
    view.groundY = 0;
    return view;
}

float HalfWidth(const Matrix4& m) {
    return 1.0f / Vector3(m.At(0, 0), m.At(0, 1), m.At(0, 2)).Magnitude();
}

// Everything the camera sees up to the shadows' reach lies inside the sun's map; a camera looking
// steeply down, whose view stops at the ground near it, gets a smaller map than one looking along it.
TEST(ShadowFit, TheMapCoversTheShadowedViewAndShrinksToTheGroundInSight) {
    const Vector3 sun = Vector3{0.5f, -0.75f, 0.45f}.Normalized();
    ShadowView down = DownwardView();
    down.rotation = Quaternion::Euler(60, 0, 0);
    Matrix4 m = FitSunShadow(down, sun, 2048, 150);
    for (const Vector3& c : ShadowedViewCorners(down)) {
        auto p = m.Project(c);
        EXPECT_LE(std::fabs(p[0]), 1.0f);
        EXPECT_LE(std::fabs(p[1]), 1.0f);
        EXPECT_LE(std::fabs(p[2]), 1.0f);
        EXPECT_LE(Vector3::Distance(c, down.eye), down.distance + 1e-3f);
    }
    ShadowView level = down;
    level.rotation = Quaternion::Identity();
    EXPECT_LT(HalfWidth(m), HalfWidth(FitSunShadow(level, sun, 2048, 150)) * 0.6f);
}

// The origin lands on a texel corner wherever the camera stands, so edges do not crawl.
TEST(ShadowFit, TheMapMovesInWholeTexels) {
    const Vector3 sun = Vector3{0.5f, -0.75f, 0.45f}.Normalized();
    for (float x : {0.0f, 0.37f, 5.11f}) {
        ShadowView view = DownwardView();
        view.eye.x += x;
        auto p = FitSunShadow(view, sun, 1024, 150).Project(Vector3::Zero());
        EXPECT_NEAR(p[0] * 512, std::round(p[0] * 512), 1e-2f);
        EXPECT_NEAR(p[1] * 512, std::round(p[1] * 512), 1e-2f);
    }
}

TEST(Quality, ASoftwareRendererStartsLowAndAGpuHigh) {
    struct Case {
        const char* renderer;
        int level;
    } cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", 0},
        {"softpipe", 0},
        {"Google SwiftShader", 0},
        {"Software Rasterizer", 0},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", 3},
        {"Adreno (TM) 640", 3},
        {"", 3},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DefaultQualityFor(c.renderer), c.level) << c.renderer;
    }
}

TEST(Quality, LowerLevelsDrawTheSceneAtFewerPixelsAndNeverAboveTheWindows) {
    float last = 0;
    for (int level = 0; level <= 5; ++level) {
        QualitySettings q = QualityForLevel(level);
        EXPECT_GE(q.renderScale, last) << level;
        EXPECT_LE(q.renderScale, 1.0f);
        EXPECT_GT(q.renderScale, 0.0f);
        last = q.renderScale;
    }
    EXPECT_LT(QualityForLevel(0).renderScale, 1.0f);
    EXPECT_EQ(QualityForLevel(0).shadowMapSize, 0);
}

} // namespace
} // namespace kivrana
