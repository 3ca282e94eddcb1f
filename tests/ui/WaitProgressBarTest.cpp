/*
 * Checks that a bar's fill grows from 0 to 1 over its wait, counted from the moment its object is
 * shown, and that a wait not above zero is refused. The last test loads the real menu scene and
 * follows the bar there after a card is pressed.
 */
#include "ui/WaitProgressBar.h"
#include "app/Modules.h"
#include "platform/canvas/Button.h"
#include "platform/canvas/Image.h"
#include "platform/core/GameObject.h"
#include "platform/services/Settings.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace kivrana {
namespace {

constexpr float kFrame = 1.0f / 60;

TEST(WaitProgressBar, FillsOverItsWaitFromEachShowing) {
    test::TestEngine t;
    GameObject* label = t.Create("LoadingText");
    GameObject* bar = t.Create("Bar", label->GetTransform());
    auto* image = bar->AddComponent<Image>();
    bar->AddComponent<WaitProgressBar>()->seconds = 2;
    label->SetActive(false);
    t.RunFor(5); // time passing while hidden does not count
    label->SetActive(true);
    t.Frames(1);
    // With a wait of 2 seconds, a frame of 1/60 second adds 1/120 to the fill, so this tolerance
    // allows four frames.
    EXPECT_NEAR(image->fillAmount, 0, 2 * kFrame);
    t.RunFor(1);
    EXPECT_NEAR(image->fillAmount, 0.5f, 2 * kFrame);
    t.RunFor(3);
    EXPECT_FLOAT_EQ(image->fillAmount, 1);
    // No frame runs between hiding and showing, so the restart must come from the showing itself.
    label->SetActive(false);
    label->SetActive(true);
    t.Frames(1);
    EXPECT_NEAR(image->fillAmount, 0, 2 * kFrame);
}

TEST(WaitProgressBar, RejectsAWaitThatIsNotAboveZero) {
    // NaN compares false with everything, so a plain "seconds <= 0" test would let it through.
    for (float seconds : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
        WaitProgressBar bar;
        bar.seconds = seconds;
        std::string problem;
        EXPECT_FALSE(bar.Validate(&problem)) << seconds;
        EXPECT_EQ(problem, "seconds must be above 0");
    }
    WaitProgressBar bar;
    std::string problem;
    EXPECT_TRUE(bar.Validate(&problem));
}

// A line card of the menu: the loading label's bar is full when the label gives way.
TEST(WaitProgressBar, TheMenuLineCardBarFillsAsTheLabelShows) {
    test::TestEngine t;
    AddGameModules(t.engine(), true, AdsSettings{});
    std::string error;
    ASSERT_TRUE(t.engine().LoadSceneNow("Menu", &error)) << error;
    t.Frames(2);
    EXPECT_EQ(GameObject::Find("LoadingTextBar"), nullptr); // hidden until a card is pressed
    GameObject::Find("LevelExcavatorButton")->GetComponent<Button>()->Press();
    GameObject* bar = GameObject::Find("LoadingTextBar");
    ASSERT_NE(bar, nullptr);
    t.RunFor(0.875);
    EXPECT_NEAR(bar->GetComponent<Image>()->fillAmount, 0.5f, 3 * kFrame);
    // Half full at 0.875 seconds means a wait of 1.75; this stops at 1.725, where the fill is
    // about 0.986, just short of the end.
    t.RunFor(0.85);
    EXPECT_NEAR(bar->GetComponent<Image>()->fillAmount, 1.0f, 3 * kFrame);
}

} // namespace
} // namespace kivrana
