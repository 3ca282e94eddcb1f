/*
 * Runs an AnimatedButton in a test engine and checks the timing of a tap: the Pressed trigger
 * fires at once, the click follows 0.1 s of game time later, and blockInput turns further taps
 * away until 0.5 s after the tap. ButtonRig builds the button with its animator and records the
 * clicks; the last test instead sends pointer events through a canvas and adds a call made by name
 * to ClickLog. The RunFor waits are chosen around those two times, so a change to either in the
 * button means working the waits out again.
 */
#include "ui/AnimatedButton.h"
#include "platform/canvas/Animator.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/CanvasModule.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/Register.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

namespace kivrana {

// Records the game time of each bound call it receives.
class ClickLog : public Component {
public:
    std::vector<double> times;
    void Clicked() { times.push_back(Time::GameTime()); }
};

// The last test's OperationCall finds the class and its operation through the strings "ClickLog"
// and "Clicked", so a rename here must be made there too.
KIVRANA_COMPONENT(ClickLog) {
    KV_OP(Clicked);
}

namespace {

// A shown button with an animator and a code listener that notes when it ran.
struct ButtonRig {
    ButtonRig() {
        GameObject* o = t.Create("PlayButton");
        animator = o->AddComponent<Animator>();
        button = o->AddComponent<AnimatedButton>();
        button->onClick().AddListener([this] {
            clicks.push_back(Time::GameTime());
            // Sampled inside the listener to prove the order: 1 here means the trigger had already
            // fired when the click came, which a count read after the run could not tell.
            pressedTriggersAtClick.push_back(animator->TriggerCount("Pressed"));
        });
        t.Frames(1); // the button starts and takes its animator
    }
    // The listener holds this rig's address, so a copy would leave it writing to the old rig.
    // Deleting the copy rules out a move as well.
    ButtonRig(const ButtonRig&) = delete;
    ButtonRig& operator=(const ButtonRig&) = delete;

    // Calls the button's handler directly, so no canvas is needed. The time is noted for ignored
    // taps too, so tapTimes can be longer than clicks.
    void Tap(int mouseButton = 0) {
        button->OnPointerClick(PointerEvent{100, mouseButton, {}});
        tapTimes.push_back(Time::GameTime());
    }

    test::TestEngine t;
    Animator* animator = nullptr;
    AnimatedButton* button = nullptr;
    std::vector<double> clicks, tapTimes;
    std::vector<int> pressedTriggersAtClick;
};

class AnimatedButtons : public ::testing::Test, public ButtonRig {};

TEST(AnimatedButtonTaps, SecondTapCountsOnlyAfterTheHalfSecondGuard) {
    struct Case {
        double gap;
        size_t expectedClicks;
    };
    // With a 0.5 s guard, a second tap after 0.3 or 0.45 s is dropped and one click remains; after
    // 0.6 s it counts and there are two. The final second outlasts both the click's delay and the
    // guard, so blockInput must be down again.
    for (const Case& c : {Case{0.3, 1}, Case{0.45, 1}, Case{0.6, 2}}) {
        auto rig = std::make_unique<ButtonRig>();
        rig->Tap();
        rig->t.RunFor(c.gap);
        rig->Tap();
        rig->t.RunFor(1.0);
        EXPECT_EQ(rig->clicks.size(), c.expectedClicks) << "taps " << c.gap << " s apart";
        EXPECT_EQ(rig->animator->TriggerCount("Pressed"), int(c.expectedClicks));
        EXPECT_FALSE(rig->button->blockInput);
    }
}

TEST_F(AnimatedButtons, ClickComesATenthOfASecondAfterThePressedTrigger) {
    Tap();
    EXPECT_TRUE(button->blockInput);
    EXPECT_EQ(animator->TriggerCount("Pressed"), 1) << "the press plays at once";
    t.RunFor(0.05);
    EXPECT_TRUE(clicks.empty());
    t.RunFor(0.2);
    ASSERT_EQ(clicks.size(), 1u);
    // The delay ends on a frame, so the click may come up to 1/60 s late, at about 0.117 s. The
    // check after this one lets it be early only by rounding.
    EXPECT_NEAR(clicks[0] - tapTimes[0], 0.1, 1.0 / 60 + 1e-6);
    EXPECT_GE(clicks[0] - tapTimes[0], 0.1 - 1e-6);
    EXPECT_EQ(pressedTriggersAtClick[0], 1);
    // 0.05 + 0.2 + 0.3 = 0.55 s since the tap, just past the guard.
    t.RunFor(0.3);
    EXPECT_FALSE(button->blockInput) << "the guard ends 0.5 s after the tap";
}

TEST_F(AnimatedButtons, IgnoredTapsNeitherAnimateNorBlock) {
    button->interactable = false;
    Tap();
    button->interactable = true;
    Tap(1); // right mouse button
    Tap(2); // middle
    // 0.3 s is longer than the click's delay and shorter than the guard, so both a late click and
    // a wrongly raised guard would still show.
    t.RunFor(0.3);
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(animator->TriggerCount("Pressed"), 0);
    EXPECT_FALSE(button->blockInput);
}

TEST_F(AnimatedButtons, PressFromCodeClicksEvenWhileBlockedAndDoesNotBlock) {
    button->blockInput = true;
    button->Press();
    EXPECT_TRUE(button->blockInput);
    // 0.12 s covers the 0.1 s delay and one frame of 1/60 s.
    t.RunFor(0.12);
    EXPECT_EQ(clicks.size(), 1u);
    EXPECT_TRUE(button->blockInput) << "Press leaves the guard alone";

    button->blockInput = false;
    button->Press();
    t.RunFor(0.12);
    EXPECT_EQ(clicks.size(), 2u);
    EXPECT_FALSE(button->blockInput);
}

TEST_F(AnimatedButtons, PausedGameHoldsTheClick) {
    Tap();
    // At time scale 0 the next second uses up neither the delay nor the guard. The click is held,
    // not lost: 0.12 s at normal speed brings it.
    t.engine().GetClock().timeScale = 0;
    t.RunFor(1.0);
    EXPECT_TRUE(clicks.empty());
    EXPECT_TRUE(button->blockInput);
    t.engine().GetClock().timeScale = 1;
    t.RunFor(0.12);
    EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(AnimatedButtons, HiddenDuringTheWaitDropsTheClickButIsNotLeftBlocked) {
    Tap();
    button->GetGameObject()->SetActive(false);
    // 0.6 s outlasts the guard, and no frame runs between showing the button and the checks, so
    // the guard must already be down by then.
    t.RunFor(0.6);
    button->GetGameObject()->SetActive(true);
    EXPECT_TRUE(clicks.empty());
    EXPECT_FALSE(button->blockInput);
    Tap();
    t.RunFor(0.12);
    EXPECT_EQ(clicks.size(), 1u);

    // Only the component is off here; its object stays shown.
    button->SetEnabled(false);
    button->Press();
    t.RunFor(0.2);
    EXPECT_EQ(clicks.size(), 1u) << "Press on a switched-off button does nothing";
}

TEST(AnimatedButtonBindings, SceneCallsRunBeforeCodeListenersAndRealTapsReachTheButton) {
    test::TestEngine t;
    t.engine().AddModule(std::make_unique<CanvasModule>());
    auto* log = t.Create("Log")->AddComponent<ClickLog>();
    GameObject* canvas = t.Create("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* o = t.Create("HomeButton", canvas->GetTransform());
    o->SetActive(false);
    o->GetTransform()->SetPosition({100, 650, 0});
    o->AddComponent<RectTransform>();
    o->AddComponent<Image>();
    o->AddComponent<Animator>();
    auto* button = o->AddComponent<AnimatedButton>();
    OperationCall call;
    call.target = log->GetGameObject();
    call.component = "ClickLog";
    call.operation = "Clicked";
    button->onClickCalls = {call};
    o->SetActive(true);
    std::vector<std::string> order;
    // The listener looks at the log while it runs: one entry means the scene's call has already
    // been made.
    button->onClick().AddListener(
        [&] { order.push_back(log->times.size() == 1 ? "after scene call" : "first"); });
    t.Frames(1);

    auto* module = t.engine().FindModule<CanvasModule>();
    module->PointerDown(1, 1, {100, 650});
    module->PointerUp(1, 1, {100, 650});
    t.RunFor(0.2);
    EXPECT_TRUE(log->times.empty()) << "right button";
    module->PointerDown(1, 0, {100, 650});
    module->PointerUp(1, 0, {100, 650});
    t.RunFor(0.2);
    EXPECT_EQ(log->times.size(), 1u);
    EXPECT_EQ(order, std::vector<std::string>{"after scene call"});

    // The new event drops the scene's call along with the code listener, so the log stays at 1.
    button->SetOnClick(ButtonClickedEvent{});
    button->Press();
    t.RunFor(0.2);
    EXPECT_EQ(log->times.size(), 1u) << "a replaced event has none of the old listeners";
}

} // namespace
} // namespace kivrana
