#include "machines/LeverSpeed.h"

#include <gtest/gtest.h>

namespace kivrana {
namespace {

TEST(LeverSpeed, NothingAtTheCentreATenthJustOutsideItsDeadZoneFullAtFullDeflection) {
    struct Case {
        float deflection;
        float share;
    } cases[] = {
        {0, 0},           {0.03f, 0},         {-0.05f, 0}, // the dead zone
        {0.06f, 0.1001f}, {-0.06f, -0.1001f},              // a tenth just outside it
        {0.525f, 0.325f}, {-0.525f, -0.325f},              // halfway along: 0.1 + 0.9 / 4
        {1, 1},           {-1, -1},                        // full
        {1.7f, 1},        {-40, -1},                       // held at full beyond
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(LeverSpeed(c.deflection), c.share, 1e-4f) << c.deflection;
    }
    // The share only grows with the deflection.
    float last = 0;
    for (float d = 0; d <= 1.0f; d += 0.01f) {
        EXPECT_GE(LeverSpeed(d), last) << d;
        last = LeverSpeed(d);
    }
}

} // namespace
} // namespace kivrana
