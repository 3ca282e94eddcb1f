// The quality the game starts at in a real window: the renderer's own until the player chooses,
// then the choice. Here the renderer is the software one, which starts low.

#include "platform/render/XvfbDisplay.h"
#include "support/RunGame.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <string>

namespace kivrana {
namespace {

TEST(WindowQuality, ASoftwareRendererStartsLowAndAChosenQualityIsKept) {
    if (!test::XvfbDisplay::Available()) {
        GTEST_SKIP() << "Xvfb is not installed";
    }
    test::XvfbDisplay display;
    ASSERT_TRUE(display.Ok());
    test::TempDir dir;
    dir.Write("settings.json", R"({"events": [{"t": 0.3, "click": "SettingsButton"}]})");
    struct Case {
        const char* set;
        const char* shown;
    } cases[] = {{"", "LowMark active=1"},
                 {" --set quality_level=3", "HightMark active=1"},
                 {" --set quality_level=2", "MediumMark active=1"}};
    int run = 0;
    for (const Case& c : cases) {
        std::string data = (dir.Path() / ("d" + std::to_string(run++))).string();
        test::RunResult r =
            test::RunKivrana("--scene Menu --frames 150 --dump-scene --input " +
                                 (dir.Path() / "settings.json").string() + " --data-dir " + data + c.set,
                             (dir.Path() / "err").string());
        ASSERT_EQ(r.status, 0) << r.err;
        ASSERT_NE(r.err.find("llvmpipe"), std::string::npos) << "a software renderer: " << r.err;
        EXPECT_NE(r.out.find(c.shown), std::string::npos) << c.set;
    }
}

} // namespace
} // namespace kivrana
