#include "platform/canvas/HoldButton.h"
#include "platform/canvas/CanvasTestSupport.h"

namespace kivrana {
namespace {

class HoldButtons : public test::CanvasFixture {
protected:
    HoldButton* Hold(const std::string& name, float x) {
        auto* b = Element(name, x, 200, 100, 100)->AddComponent<HoldButton>();
        b->onPress = {Call(name + " down")};
        b->onRelease = {Call(name + " up")};
        return b;
    }
    using Marks = std::vector<std::string>;
};

TEST_F(HoldButtons, TwoPointersHoldTwoButtonsAndReleaseEachWhereverLifted) {
    HoldButton* boom = Hold("kolukaldir", 900);
    HoldButton* gas = Hold("gaz", 200);

    canvas->PointerDown(1, 0, {900, 200});
    canvas->PointerDown(2, 0, {200, 200});
    t.Frames(1);
    EXPECT_TRUE(boom->IsHeld());
    EXPECT_TRUE(gas->IsHeld());
    EXPECT_EQ(calls->marks, (Marks{"kolukaldir down", "gaz down"}));

    // The first thumb slides off its button and lifts over empty screen.
    canvas->PointerMove(1, {640, 600});
    canvas->PointerUp(1, 0, {640, 600});
    t.Frames(1);
    EXPECT_FALSE(boom->IsHeld());
    EXPECT_TRUE(gas->IsHeld());

    // Lifted over the other button: still the one it pressed is released.
    canvas->PointerUp(2, 0, {900, 200});
    t.Frames(1);
    EXPECT_FALSE(gas->IsHeld());
    EXPECT_EQ(calls->marks, (Marks{"kolukaldir down", "gaz down", "kolukaldir up", "gaz up"}));
}

TEST_F(HoldButtons, OneButtonUnderTwoPointersPressesOnceAndReleasesWithTheLast) {
    HoldButton* boom = Hold("kolukaldir", 900);
    canvas->PointerDown(1, 0, {880, 200});
    canvas->PointerDown(2, 0, {920, 200});
    canvas->PointerUp(1, 0, {880, 200});
    t.Frames(1);
    EXPECT_TRUE(boom->IsHeld());
    EXPECT_EQ(calls->marks, Marks{"kolukaldir down"});
    canvas->PointerUp(2, 0, {920, 200});
    t.Frames(1);
    EXPECT_EQ(calls->marks, (Marks{"kolukaldir down", "kolukaldir up"}));
}

TEST_F(HoldButtons, HidingAHeldButtonReleasesItOnce) {
    HoldButton* boom = Hold("kolukaldir", 900);
    canvas->PointerDown(1, 0, {900, 200});
    t.Frames(1);
    boom->GetGameObject()->SetActive(false);
    canvas->PointerUp(1, 0, {900, 200});
    t.Frames(1);
    EXPECT_EQ(calls->marks, (Marks{"kolukaldir down", "kolukaldir up"}));
}

TEST_F(HoldButtons, IgnoresOtherMouseButtonsAndNonInteractable) {
    HoldButton* boom = Hold("kolukaldir", 900);
    canvas->PointerDown(1, 1, {900, 200});
    t.Frames(1);
    EXPECT_FALSE(boom->IsHeld());
    boom->interactable = false;
    canvas->PointerUp(1, 1, {900, 200});
    canvas->PointerDown(1, 0, {900, 200});
    canvas->PointerUp(1, 0, {900, 200});
    t.Frames(1);
    EXPECT_TRUE(calls->marks.empty());
}

} // namespace
} // namespace kivrana
