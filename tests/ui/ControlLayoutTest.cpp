#include "ui/ControlLayout.h"
#include "platform/audio/AudioModule.h"
#include "platform/canvas/CanvasModule.h"
#include "platform/physics/PhysicsModule.h"
#include "shell/PrefsKeys.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <memory>

namespace kivrana::test {
namespace {

// The first excavator and shear levels start in Work mode: with the layout kept in the store, they
// show either the sticks with the buttons beside them, or every hold button and no stick.
TEST(ControlLayout, TheButtonsLayoutShowsTheHoldButtonsAndTakesTheSticksAway) {
    for (const char* line : {"Excavator", "DemolitionShear"}) {
        for (int buttons : {0, 1}) {
            SCOPED_TRACE(std::string(line) + (buttons ? " buttons" : " sticks"));
            TestEngine t;
            t.engine().AddModule(std::make_unique<PhysicsModule>());
            t.engine().AddModule(std::make_unique<CanvasModule>());
            t.engine().AddModule(std::make_unique<AudioModule>(true));
            t.store().Set(std::string(line) + "LevelAc", 1);
            if (buttons) {
                t.store().Set(kControlLayoutKey, 1);
            }
            std::string error;
            ASSERT_TRUE(t.engine().LoadSceneNow("Levels", &error)) << error;
            t.Frames(3);
            EXPECT_EQ(t.engine().FindShown("LeftStick") != nullptr, !buttons);
            EXPECT_EQ(t.engine().FindShown("RightStick") != nullptr, !buttons);
            EXPECT_EQ(GameObject::Find("RightStick") != nullptr, !buttons) << "the unchosen layout is gone";
            // The swing's buttons are on the first page of the hold buttons; the jaws' beside the sticks too.
            EXPECT_EQ(t.engine().FindShown("kepcebirac") != nullptr, bool(buttons));
            EXPECT_EQ(GameObject::Find("kepcebirac") != nullptr, bool(buttons));
            EXPECT_NE(
                t.engine().FindShown(std::string(line) == "Excavator" ? "arkakaldirbuton" : "arkaindirbuton"),
                nullptr);
        }
    }
}

// The settings' button flips the layout kept in the store and says which one is chosen.
TEST(ControlLayout, TheSettingsSwitchFlipsTheStoredLayout) {
    TestEngine t;
    EXPECT_FALSE(ControlLayout::ButtonsChosen()) << "sticks by default";
    ControlLayout::ToggleChosen();
    EXPECT_TRUE(ControlLayout::ButtonsChosen());
    EXPECT_EQ(t.store().Get(kControlLayoutKey), 1);
    ControlLayout::ToggleChosen();
    EXPECT_FALSE(ControlLayout::ButtonsChosen());
}

} // namespace
} // namespace kivrana::test
