/*
 * Checks a component that swings the alpha of a marker plane's material between the scene's value
 * and a dimmer one. Marker builds the plane inactive, a test sets period and depth, Show()
 * switches it on, and frames are stepped and sampled through Alpha(). A second plane shares the
 * material, so a write to the shared one would show. The rest covers a missing renderer, logged
 * once, and the limits Validate() keeps.
 */
#include "scenery/ZoneMarkerPulse.h"
#include "missions/MissionTestSupport.h"
#include "platform/core/Engine.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace kivrana {
namespace {

// A marker plane whose material is shared with a second plane that does not pulse.
struct Marker {
    explicit Marker(float alpha) : shared(std::make_shared<Material>(Color(0.16f, 0.78f, 0.35f, alpha))) {
        GameObject* plane = t.Create("LoaderKargoNoktasiPlane");
        // The plane stays inactive until Show(), so a test can set period and depth before the
        // component starts to run.
        plane->SetActive(false);
        renderer = plane->AddComponent<MeshRenderer>();
        renderer->mesh = MeshShape::Plane;
        renderer->materials = {shared};
        pulse = plane->AddComponent<ZoneMarkerPulse>();
        GameObject* other = t.Create("OtherPlane");
        other->AddComponent<MeshRenderer>()->materials = {shared};
    }
    void Show() { pulse->GetGameObject()->SetActive(true); }
    // Reads whatever material sits in slot 0 now, which is no longer the shared one once the
    // marker pulses.
    float Alpha() const { return renderer->GetSharedMaterial(0)->color.a; }

    test::TestEngine t;
    std::shared_ptr<Material> shared;
    MeshRenderer* renderer = nullptr;
    ZoneMarkerPulse* pulse = nullptr;
};

struct PulseCase {
    float period;
    float depth;
    float alpha; // the scene's alpha, the bright end
};

TEST(ZoneMarkerPulse, FadesByItsDepthAtHalfAPeriodAndIsBrightAgainAfterAWholeOne) {
    const std::vector<PulseCase> cases = {{1.6f, 0.5f, 0.6f}, {0.5f, 1.0f, 1.0f}, {3.0f, 0.25f, 0.8f}};
    for (const PulseCase& c : cases) {
        SCOPED_TRACE("period " + std::to_string(c.period) + ", depth " + std::to_string(c.depth));
        Marker m(c.alpha);
        m.pulse->period = c.period;
        m.pulse->depth = c.depth;
        m.Show();
        // Depth is the share of the alpha that is lost: 0.6 with depth 0.5 dims to 0.3, and 1.0
        // with depth 1 dims to 0.
        const float dim = c.alpha * (1 - c.depth);
        // Sixty frames make a second, and the added 0.5 rounds because int() cuts the fraction
        // off: 1.6 s gives 96 frames.
        const int frames = int(c.period * 60.0f + 0.5f);
        std::vector<float> seen;
        for (int f = 0; f < 2 * frames; ++f) {
            m.t.Frames(1);
            seen.push_back(m.Alpha());
            ASSERT_GE(seen.back(), dim - 1e-4f) << "frame " << f;
            ASSERT_LE(seen.back(), c.alpha + 1e-4f) << "frame " << f;
        }
        EXPECT_NEAR(*std::min_element(seen.begin(), seen.end()), dim, 2e-3f);
        EXPECT_NEAR(*std::max_element(seen.begin(), seen.end()), c.alpha, 2e-3f);
        // seen[0] is taken after one frame, so index 47 of a 96-frame period is the state after 48
        // frames, exactly half.
        EXPECT_NEAR(seen[size_t(frames / 2 - 1)], dim, c.alpha * c.depth * 0.02f)
            << "dimmest at half a period";
        EXPECT_NEAR(seen[size_t(frames - 1)], c.alpha, 2e-3f) << "bright again after one period";
        for (int f = 0; f < frames; ++f) {
            ASSERT_NEAR(seen[size_t(f)], seen[size_t(f + frames)], 2e-3f) << "frame " << f << " repeats";
        }
        // Compared exactly, since the second plane uses this material too and no write to it is
        // allowed.
        EXPECT_EQ(m.shared->color.a, c.alpha) << "the shared material stays as the scene made it";
        EXPECT_NE(m.renderer->GetSharedMaterial(0), m.shared.get()) << "it pulses its own instance";
    }
}

TEST(ZoneMarkerPulse, ADepthOfNoneLeavesTheMarkerAsItIs) {
    Marker m(0.6f);
    m.pulse->depth = 0;
    m.Show();
    for (int f = 0; f < 120; ++f) {
        m.t.Frames(1);
        ASSERT_FLOAT_EQ(m.Alpha(), 0.6f) << "frame " << f;
    }
}

TEST(ZoneMarkerPulse, AMarkerWithoutItsRendererIsReportedOnce) {
    test::LogLines log;
    const std::string line = "ZoneMarkerPulse: no MeshRenderer on \"LoaderKargoNoktasiPlane\"";
    {
        // The block ends this engine before Marker creates its own, so the bare component can't
        // add lines to the second count.
        test::TestEngine t;
        GameObject* bare = t.Create("LoaderKargoNoktasiPlane");
        bare->AddComponent<ZoneMarkerPulse>();
        t.Frames(120);
        EXPECT_EQ(log.Count(line), 1);
    }
    log.Clear();
    Marker m(0.6f);
    m.Show();
    m.t.Frames(30);
    EXPECT_EQ(log.Count(line), 0);
    Destroy(m.renderer);
    m.t.Frames(120);
    EXPECT_EQ(log.Count(line), 1) << "a renderer taken away later is reported once as well";
}

TEST(ZoneMarkerPulse, RejectsAPeriodOfNoTimeAndADepthOutsideZeroToOne) {
    struct Fields {
        float period;
        float depth;
        bool valid;
    };
    // Depth includes both its ends, 0 and 1, while the period must be above zero: 0.01 passes and
    // 0 fails.
    const std::vector<Fields> cases = {{1.6f, 0.5f, true},  {0.01f, 0.0f, true},  {2.0f, 1.0f, true},
                                       {0.0f, 0.5f, false}, {-1.0f, 0.5f, false}, {1.6f, -0.1f, false},
                                       {1.6f, 1.5f, false}};
    test::TestEngine t;
    auto* pulse = t.Create("LoaderKargoNoktasiPlane")->AddComponent<ZoneMarkerPulse>();
    for (const Fields& c : cases) {
        SCOPED_TRACE(std::to_string(c.period) + " / " + std::to_string(c.depth));
        pulse->period = c.period;
        pulse->depth = c.depth;
        std::string problem;
        EXPECT_EQ(pulse->Validate(&problem), c.valid);
        EXPECT_EQ(problem.empty(), c.valid);
    }
}

} // namespace
} // namespace kivrana
