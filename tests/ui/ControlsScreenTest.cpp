// The menu's controls screen, opened from the settings panel: rows of one machine, a tap on a
// cell and the next key or pad button, clashes warned, reset, and the file in the data folder.

#include "ui/ControlsScreen.h"

#include "cameras/BindingTable.h"
#include "platform/canvas/Button.h"
#include "platform/canvas/CanvasModule.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/Text.h"
#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/services/Services.h"
#include "platform/services/ServicesTestSupport.h"
#include "support/TempDir.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

namespace kivrana::test {
namespace {

// Drives the screen as a player would: Open goes through the menu, Tap presses a shown button by
// name and Press feeds a key to the input. Results are read in two places, from the texts on the
// screen and from the bindings file through Kept, so a change that is shown but not saved is
// caught.
class ControlsScreenTest : public ::testing::Test {
protected:
    // The data folder is set before the services are installed and before a scene loads, so the
    // screen reads and writes the temporary folder.
    ControlsScreenTest() {
        services.dataDir = dir.Path();
        scope = std::make_unique<ScopedServices>(services);
        t.engine().AddModule(std::make_unique<CanvasModule>());
    }
    void Open() {
        std::string error;
        ASSERT_TRUE(t.engine().LoadSceneNow("Menu", &error)) << error;
        t.Frames(2);
        Tap("SettingsButton");
        Tap("ControlsButton");
        screen = t.engine().FindShown("Controls")->GetComponent<ControlsScreen>();
        ASSERT_NE(screen, nullptr);
    }
    // Looks only among shown objects, so a button on a closed panel or on another machine's page
    // fails the test. The frame afterwards lets the screen act on the press.
    void Tap(const std::string& name) {
        GameObject* o = t.engine().FindShown(name);
        ASSERT_NE(o, nullptr) << name;
        o->GetComponent<Button>()->Press();
        t.Frames(1);
    }
    // The key is down for one frame and up for the next, so each call is a separate press. Pad
    // buttons go the same way, as they are KeyCodes too.
    void Press(KeyCode key) {
        t.engine().GetInput().SetKeyState(key, true);
        t.Frames(1);
        t.engine().GetInput().SetKeyState(key, false);
        t.Frames(1);
    }
    // Reads the caption from the cell's first child, so the text must stay first in the cell. A
    // missing cell records a failure and gives an empty string instead of ending the test.
    std::string Cell(const std::string& name) {
        GameObject* o = t.engine().FindShown(name);
        EXPECT_NE(o, nullptr) << name;
        return o ? o->GetTransform()->Child(0)->GetGameObject()->GetComponent<Text>()->text : "";
    }
    // Judges by thresholds, not by one exact colour, so the shade may change a little. A cell that
    // is not shown counts as not red.
    bool Red(const std::string& name) {
        GameObject* o = t.engine().FindShown(name);
        return o && o->GetComponent<Image>()->color.r > 0.85f && o->GetComponent<Image>()->color.g < 0.4f;
    }
    std::string Note() { return t.engine().FindShown("ControlsNote")->GetComponent<Text>()->text; }
    // Loads a new table from disk on each call, so it shows what was saved and not what the screen
    // holds in memory.
    BindingTable Kept() {
        BindingTable table;
        std::string problem;
        EXPECT_TRUE(table.Load(dir.Path(), &problem)) << problem;
        return table;
    }
    // Must be given a machine and id that exist, because the result of Find is dereferenced
    // directly.
    static size_t Action(std::string_view machine, std::string_view id) {
        return *BindingTable::Find(machine, id);
    }

    // Members are destroyed from the last to the first: the engine goes while the services are
    // still installed and the folder still exists. Keep this order.
    TempDir dir;
    Services services;
    std::unique_ptr<ScopedServices> scope;
    TestEngine t;
    ControlsScreen* screen = nullptr;
};

TEST_F(ControlsScreenTest, ListsEveryActionOfTheChosenMachineWithItsKeyAndPadButton) {
    Open();
    EXPECT_EQ(Cell("Key_slewLeft"), "Q");
    EXPECT_EQ(Cell("Key_telescopeIn"), "LShift+Z");
    EXPECT_EQ(Cell("Pad_slewLeft"), "—");
    Tap("ControlsForklift");
    EXPECT_EQ(Cell("Key_forksUp"), "T+R");
    EXPECT_EQ(t.engine().FindShown("Key_slewLeft"), nullptr) << "one machine at a time";
    size_t rows = 0;
    for (const BindingAction& a : BindingTable::Actions()) {
        if (a.machine == "Forklift") {
            ++rows;
            EXPECT_NE(t.engine().FindShown("Row_" + std::string(a.id)), nullptr) << a.id;
        }
    }
    // Counts the children themselves, so rows of the crane that were merely hidden would fail
    // here.
    EXPECT_EQ(screen->rows->GetTransform()->ChildCount(), rows) << "the crane's rows are gone";
}

TEST_F(ControlsScreenTest, TheNextKeyPressedIsTheNewKeyAndIsKeptInTheDataFolder) {
    Open();
    Tap("Key_slewLeft");
    EXPECT_EQ(Cell("Key_slewLeft"), "press a key");
    EXPECT_NE(Note().find("Slew left"), std::string::npos);
    Press(KeyCode::PadA); // not a keyboard key: still waiting
    EXPECT_EQ(Cell("Key_slewLeft"), "press a key");
    Press(KeyCode::U);
    EXPECT_EQ(Cell("Key_slewLeft"), "U");
    EXPECT_EQ(Note(), "");
    EXPECT_EQ(Kept().Key(Action("Crane", "slewLeft")), KeyCode::U);
    Press(KeyCode::Y); // no longer waiting
    EXPECT_EQ(Kept().Key(Action("Crane", "slewLeft")), KeyCode::U);

    // The pad cell mirrors the key cell: a key leaves it waiting and a pad button ends the wait.
    Tap("Pad_slewLeft");
    Press(KeyCode::U); // a key is no pad button
    EXPECT_EQ(Cell("Pad_slewLeft"), "press a button");
    Press(KeyCode::PadB);
    EXPECT_EQ(Cell("Pad_slewLeft"), "Pad B");
    EXPECT_EQ(Kept().Pad(Action("Crane", "slewLeft")), KeyCode::PadB);
}

TEST_F(ControlsScreenTest, EscapeKeepsTheOldKey) {
    Open();
    Tap("Key_horn");
    Press(KeyCode::Escape);
    EXPECT_EQ(Cell("Key_horn"), "H");
    EXPECT_EQ(Note(), "");
    // A new folder has no bindings file, so its absence shows that cancelling does not save.
    EXPECT_FALSE(std::filesystem::exists(dir / "bindings.json")) << "nothing changed, nothing written";
}

TEST_F(ControlsScreenTest, AClashWithinTheMachineIsWarnedAndShownOnBothRows) {
    Open();
    Tap("Key_slewLeft");
    Press(KeyCode::R);
    // The crane's Boom up already has R. The new key is accepted anyway, the note names the other
    // action, and both cells turn red while an unrelated one does not.
    EXPECT_EQ(Note(), "R is also Boom up: change one of them");
    EXPECT_TRUE(Red("Key_slewLeft"));
    EXPECT_TRUE(Red("Key_boomUp"));
    EXPECT_FALSE(Red("Key_horn"));
    EXPECT_EQ(Kept().Key(Action("Crane", "slewLeft")), KeyCode::R)
        << "kept all the same: the player may go on";

    Tap("ControlsBackhoe");
    Tap("Key_doorLeft");
    Press(KeyCode::R); // a direction key here, never pressed alone
    EXPECT_EQ(Note(), "R is also Loader arm up: change one of them") << "a one-key action on a chord's key";
    Tap("Key_doorLeft");
    Press(KeyCode::Q);
    EXPECT_EQ(Note(), "Q is also Slide left: change one of them");
    Tap("Key_doorLeft");
    // Each key replaces the one before, so the note always speaks of the latest. U clashes with
    // nothing on this machine, which clears it.
    Press(KeyCode::U);
    EXPECT_EQ(Note(), "") << "the crane's U does not matter here";
}

TEST_F(ControlsScreenTest, ResetPutsEveryKeyBack) {
    Open();
    Tap("Key_slewLeft");
    Press(KeyCode::U);
    Tap("Pad_horn");
    Press(KeyCode::PadX);
    // One key and one pad button were changed first, so the reset has to restore both kinds, on
    // the screen and in the file.
    Tap("ResetControlsButton");
    EXPECT_EQ(Cell("Key_slewLeft"), "Q");
    EXPECT_EQ(Cell("Pad_horn"), "—");
    BindingTable kept = Kept();
    EXPECT_EQ(kept.Key(Action("Crane", "slewLeft")), KeyCode::Q);
    EXPECT_EQ(kept.Pad(Action("Crane", "horn")), KeyCode::None);
}

// The braces around each stream close it, so the file is fully written before the screen reads it.
TEST_F(ControlsScreenTest, OpensOnTheFileOfTheDataFolderAndSetsABadOneAside) {
    { std::ofstream(dir / "bindings.json") << R"({"Crane": {"horn": {"key": "U"}}})"; }
    Open();
    EXPECT_EQ(Cell("Key_horn"), "U");
    Tap("CloseControlsButton");
    { std::ofstream(dir / "bindings.json") << R"({"Crane": {"horn": {"key": "NoSuchKey"}}})"; }
    // Capturing starts just before the screen is opened again, so the single line counted belongs
    // to the reading of the bad file. That opening must read the file anew: the horn goes from U
    // back to its default H, and the bad file is kept under another name.
    LogCapture log;
    Tap("ControlsButton");
    EXPECT_EQ(Cell("Key_horn"), "H");
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(dir.Matching("bindings.json.unreadable-").size(), 1u);
}

} // namespace
} // namespace kivrana::test
