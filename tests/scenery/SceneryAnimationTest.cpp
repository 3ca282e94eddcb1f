/*
 * Runs whole frames of a sixtieth of a second and compares three scenery components with numbers
 * worked out by hand. The wheels are checked by their angle field and their transform, the
 * chimneys by which smoke objects are gone.
 */
#include "missions/MissionTestSupport.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "scenery/Muehlenrad.h"
#include "scenery/SchornsteinRauch.h"
#include "scenery/Windrad.h"

#include <gtest/gtest.h>

#include <vector>

namespace kivrana {
namespace {

struct WheelCase {
    float speed;
    int frames;
    float angle;     // degrees, not wrapped
    float readBackZ; // the local Euler z in [0, 360)
};

TEST(Windrad, TurnsAboutZByItsSpeedWrappingOnlyEachFramesStep) {
    // The angle is speed times frames over 60: 80 for 300 frames gives 400, read back as 400 - 360
    // = 40.
    const std::vector<WheelCase> cases = {
        {80, 60, 80, 80},
        {80, 300, 400, 40},
        {-30, 60, -30, 330},
        // 500 degrees in one frame count as 140.
        {30000, 3, 420, 60},
    };
    for (const WheelCase& c : cases) {
        SCOPED_TRACE(c.speed);
        test::TestEngine t;
        GameObject* rotor = t.Create("Rotor");
        auto* wheel = rotor->AddComponent<Windrad>();
        wheel->speed = c.speed;
        // The wheel must begin again from 0 whatever is stored here: the expected 80 after one
        // second has no 33 in it.
        wheel->angle = 33;
        t.Frames(c.frames);
        EXPECT_NEAR(wheel->angle, c.angle, 1e-2f);
        Vector3 e = rotor->GetTransform()->LocalEulerAngles();
        EXPECT_NEAR(e.x, 0, 1e-3f);
        EXPECT_NEAR(e.y, 0, 1e-3f);
        EXPECT_NEAR(e.z, c.readBackZ, 1e-2f);
    }
}

TEST(Muehlenrad, TurnsAboutZAtFiftyDegreesASecond) {
    test::TestEngine t;
    GameObject* wheelObject = t.Create("MillWheel");
    auto* wheel = wheelObject->AddComponent<Muehlenrad>();
    wheel->zrot = 33;
    t.Frames(60);
    EXPECT_NEAR(wheel->zrot, 50, 1e-3f);
    // Nine seconds in all by now: 9 * 50 = 450, which the transform reads back as 450 - 360 = 90.
    t.Frames(480);
    EXPECT_NEAR(wheel->zrot, 450, 1e-2f) << "not wrapped";
    EXPECT_NEAR(wheelObject->GetTransform()->LocalEulerAngles().z, 90, 1e-2f);
}

TEST(SchornsteinRauch, RemovesTheSmokeOnTheEngineDrawsOfZeroAndOne) {
    constexpr uint32_t kSeed = 17;
    constexpr int kChimneys = 200;
    // The same seed gives the test the numbers the engine will draw, so chimney i has to take draw
    // i, in order of creation.
    const std::vector<int> draws =
        test::FirstDraws(kSeed, std::vector<std::pair<int, int>>(kChimneys, {0, 8}));
    test::TestEngine t(kSeed);
    std::vector<Ref<GameObject>> smoke;
    for (int i = 0; i < kChimneys; ++i) {
        GameObject* o = t.Create("Smoke");
        o->AddComponent<SchornsteinRauch>();
        smoke.emplace_back(o);
    }
    t.Frames(60);
    int removed = 0;
    for (int i = 0; i < kChimneys; ++i) {
        EXPECT_EQ(smoke[size_t(i)].Get() == nullptr, draws[size_t(i)] <= 1) << "chimney " << i;
        removed += smoke[size_t(i)] ? 0 : 1;
    }
    // Two of eight values remove the smoke, so about 50 of 200 go; the bounds are 25 and 75.
    EXPECT_GT(removed, kChimneys / 8) << "about a quarter";
    EXPECT_LT(removed, kChimneys * 3 / 8);
}

} // namespace
} // namespace kivrana
