/*
 * Checks that ControlModes shows one group of panels at a time and switches between them by its
 * toggle, by the Tab key or by a direct choice of mode. Build lays out the panels and starts the
 * component in the wanted mode, and ExpectMode then compares the mode, the panels and the label
 * together. The last test holds a button down through a real pointer to see what a switch does to
 * it.
 */
#include "ui/ControlModes.h"
#include "platform/canvas/CanvasTestSupport.h"
#include "platform/canvas/HoldButton.h"
#include "platform/canvas/Text.h"

#include <gtest/gtest.h>

namespace kivrana::test {
namespace {

// A drive group and a work group of one panel each, a panel shown in both, and the toggle.
class ControlModesTest : public CanvasFixture {
protected:
    void Build(bool workAtStart) {
        drive = Element("DrivePanel", 200, 100, 300, 200);
        work = Element("WorkPanel", 1000, 150, 400, 300);
        both = Element("Both", 640, 600, 100, 50);
        // Placed at the centre of the work panel and made its child, so hiding that panel hides
        // the held button too.
        held = Element("Boom", 1000, 150, 88, 88, work);
        auto* hold = held->AddComponent<HoldButton>();
        hold->onPress = {Call("press")};
        hold->onRelease = {Call("release")};
        // Filled in before it is first shown, as a scene file does.
        GameObject* o = t.Create("Modes");
        o->SetActive(false);
        label = o->AddComponent<Text>();
        modes = o->AddComponent<ControlModes>();
        // The shared panel is in both lists, so a switch that hides the old mode's panels must
        // still leave it shown.
        modes->drivePanels = {drive, both};
        modes->workPanels = {work, both};
        modes->modeKey = KeyCode::Tab;
        modes->workAtStart = workAtStart;
        modes->modeLabel = label;
        o->SetActive(true);
        t.Frames(1);
    }
    // One frame with the key down and one with it up, so that a second call is a new press.
    void Tab() {
        t.engine().GetInput().SetKeyState(KeyCode::Tab, true);
        t.Frames(1);
        t.engine().GetInput().SetKeyState(KeyCode::Tab, false);
        t.Frames(1);
    }
    void ExpectMode(bool inWork, const std::string& when) {
        EXPECT_EQ(modes->InWorkMode(), inWork) << when;
        EXPECT_EQ(work->ActiveSelf(), inWork) << when;
        EXPECT_EQ(drive->ActiveSelf(), !inWork) << when;
        EXPECT_TRUE(both->ActiveSelf()) << when;
        // The label names the mode the toggle leads to, not the current one: in work mode it
        // offers Drive.
        EXPECT_EQ(label->GetText(), inWork ? "\u21c4 Drive" : "\u21c4 Work") << when;
    }
    GameObject *drive = nullptr, *work = nullptr, *both = nullptr, *held = nullptr;
    Text* label = nullptr;
    ControlModes* modes = nullptr;
};

TEST_F(ControlModesTest, StartsInItsModeAndTheButtonAndTheKeyEachSwitchIt) {
    for (bool workAtStart : {false, true}) {
        SCOPED_TRACE(workAtStart);
        // The second round builds another set in the same engine, and the fixture's pointers move
        // on to it.
        Build(workAtStart);
        ExpectMode(workAtStart, "at start");
        modes->ToggleMode();
        ExpectMode(!workAtStart, "after the toggle");
        Tab();
        ExpectMode(workAtStart, "after the key");
        modes->DriveMode();
        // Choosing the current mode again must change nothing, where a toggle would flip back to
        // work.
        modes->DriveMode();
        ExpectMode(false, "twice to drive");
        modes->WorkMode();
        ExpectMode(true, "to work");
    }
}

TEST_F(ControlModesTest, SwitchingAwayLetsGoOfAHeldButtonOfTheHiddenMode) {
    Build(true);
    canvas->PointerDown(1, 0, {1000, 150});
    t.Frames(1);
    ASSERT_EQ(calls->marks, (std::vector<std::string>{"press"}));
    Tab();
    EXPECT_EQ(calls->marks, (std::vector<std::string>{"press", "release"}));
    // The release was already sent when the panel was hidden, so lifting the finger must not send
    // another: the count stays at 2.
    canvas->PointerUp(1, 0, {1000, 150});
    t.Frames(1);
    EXPECT_EQ(calls->marks.size(), 2u);
}

} // namespace
} // namespace kivrana::test
