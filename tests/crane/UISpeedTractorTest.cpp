/*
 * Checks that a needle's z angle runs linearly between two end angles, stops at both when the
 * speed is out of range, and that the static gauge reference reads null after its object is
 * destroyed.
 */
#include "crane/UISpeedTractor.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

namespace kivrana::test {
namespace {

TEST(UISpeedTractorTest, NeedleAngleFollowsSpeed) {
    TestEngine t;
    GameObject* needle = t.Create("Needle");
    needle->AddComponent<UISpeedTractor>();
    t.Frames(1);
    struct Case {
        float speed, angle;
    };
    for (Case c :
         {Case{0, 117.7f}, Case{14.5f, 17.2f}, Case{29, -83.3f}, Case{40, -83.3f}, Case{-3, 117.7f}}) {
        SCOPED_TRACE(c.speed);
        UISpeedTractor::ShowSpeed(c.speed, 0, 29);
        float z = needle->GetTransform()->EulerAngles().z;
        // Wraps the difference into -180 to 180: -83.3 read back as 276.7 gives 540, which repeats
        // to 180 and leaves 0.
        EXPECT_NEAR(Mathf::Repeat(z - c.angle + 180, 360) - 180, 0, 1e-3f);
    }
}

TEST(UISpeedTractorTest, DestroyedGaugeIsForgotten) {
    TestEngine t;
    GameObject* needle = t.Create("Needle");
    needle->AddComponent<UISpeedTractor>();
    t.Frames(1);
    Destroy(needle);
    t.Frames(1);
    UISpeedTractor::ShowSpeed(10, 0, 29);
    EXPECT_EQ(UISpeedTractor::thisSpeed.Get(), nullptr);
}

} // namespace
} // namespace kivrana::test
