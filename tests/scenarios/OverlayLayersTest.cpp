// Every screen of the game at its start, and each of its modal overlays opened the way a player
// opens it: the screen's buttons are all within reach and no label lies under another element; an
// open overlay takes every tap but those on its own buttons, and its labels sit on opaque boxes.

#include "app/Modules.h"
#include "platform/core/Engine.h"
#include "platform/services/Settings.h"
#include "shell/PopupScene.h"
#include "support/ScreenChecks.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace kivrana::test {
namespace {

// Runs one parameterised test over a table of cases. A row's keys go into the store, its scene is
// loaded and half a second is run; then its open function picks the branch. When that is empty the
// starting screen itself is checked, otherwise the function drives the engine and the shown object
// named by layer is checked. Clicks and Popup build these functions, and both end by running the
// engine on, so that what they set off has time to appear.
struct Screen {
    const char* name;
    const char* scene;
    std::vector<std::pair<const char*, int>> keys;
    // Opens the overlay the way a player does; empty for the screen as it starts.
    std::function<void(TestEngine&)> open;
    const char* layer; // the object of the overlay's own canvas
    bool modal = true; // a dialog, not a loading label on a dimmed screen
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Screen; without it a failing case would be printed as raw bytes.
void PrintTo(const Screen& s, std::ostream* os) {
    *os << s.name;
}

// A failed ASSERT returns from this function only, so a caller that must stop has to check for the
// fatal failure itself.
void Click(const std::string& name) {
    std::string problem;
    ASSERT_TRUE(ClickAt(name, &problem)) << problem;
}

// The names are captured by value because the returned function runs long after the table is
// built. It runs no frames of its own between two clicks, so each button must be clickable
// straight after the one before; settle seconds follow the last click. An empty list just waits.
std::function<void(TestEngine&)> Clicks(std::vector<std::string> names, double settle = 0.2) {
    return [names, settle](TestEngine& t) {
        for (const std::string& n : names) {
            ASSERT_NO_FATAL_FAILURE(Click(n));
        }
        t.RunFor(settle);
    };
}

// Calls the shown PopupScene directly instead of clicking a button.
std::function<void(TestEngine&)> Popup(bool darken) {
    return [darken](TestEngine& t) {
        GameObject* host = t.engine().FindShown("PopupScene");
        ASSERT_NE(host, nullptr);
        host->GetComponent<PopupScene>()->OpenPopup("Popups/AlertPopup", nullptr, darken);
        t.RunFor(0.5);
    };
}

class Screens : public ::testing::TestWithParam<Screen> {};

TEST_P(Screens, ButtonsAreReachableAndAnOpenOverlayTakesEveryOtherTap) {
    const Screen& s = GetParam();
    TestEngine t;
    AddGameModules(t.engine(), true, AdsSettings{});
    for (const auto& [key, value] : s.keys) {
        t.store().Set(key, value);
    }
    std::string error;
    ASSERT_TRUE(t.engine().LoadSceneNow(s.scene, &error)) << error;
    t.RunFor(0.5);
    if (!s.open) {
        // ADD_FAILURE doesn't stop the test, so one run reports every problem on the screen.
        for (const std::string& p : UnreachableButtons()) {
            ADD_FAILURE() << p;
        }
        for (const std::string& p : CoveredLabels()) {
            ADD_FAILURE() << p;
        }
        return;
    }
    // Stops here when a click inside the open function failed, rather than checking a layer that
    // never opened.
    ASSERT_NO_FATAL_FAILURE(s.open(t));
    GameObject* layer = t.engine().FindShown(s.layer);
    ASSERT_NE(layer, nullptr) << s.layer << " is not shown";
    for (const std::string& p : OverlayProblems(*layer, s.modal)) {
        ADD_FAILURE() << p;
    }
}

// MenuRating uses Clicks({}) and not nullptr: a function that clicks nothing still counts as set,
// so the overlay branch runs on RatingCanvas.
const Screen kScreens[] = {
    {"Menu", "Menu", {}, nullptr, ""},
    {"MenuCraneBought", "Menu", {{"Coins", 1000}}, Clicks({"CraneBuyButton"}), "MessagesCanvas"},
    {"MenuForkliftBought", "Menu", {{"Coins", 1000}}, Clicks({"ForkliftBuyButton"}), "MessagesCanvas"},
    {"MenuAdsRemoved", "Menu", {{"Coins", 1000}}, Clicks({"RemoveAdsBuyButton"}), "MessagesCanvas"},
    {"MenuColourShort",
     "Menu",
     {{"Coins", 100}},
     Clicks({"CranePreviewButton2", "CraneRenk2"}),
     "MessagesCanvas"},
    {"MenuSettings", "Menu", {}, Clicks({"SettingsButton"}), "MessagesCanvas"},
    {"MenuRating", "Menu", {{"gameOpenCounter", 2}}, Clicks({}), "RatingCanvas"},
    {"MenuRatingStore", "Menu", {{"gameOpenCounter", 2}}, Clicks({"Star5", "AcceptRating"}), "RatingCanvas"},
    {"MenuRatingFeedback",
     "Menu",
     {{"gameOpenCounter", 2}},
     Clicks({"Star2", "AcceptRating"}),
     "RatingCanvas"},
    {"MenuRewardPopup", "Menu", {}, Popup(false), "PopupCanvas"},
    {"MenuDarkenedPopup", "Menu", {}, Popup(true), "PopupCanvas"},
    {"MenuLineLoading", "Menu", {}, Clicks({"LevelExcavatorButton"}), "LoadingText", false},
    {"CraneLevelSelect", "CraneLevelSelect", {}, nullptr, ""},
    {"ExcavatorLevelSelect", "ExcavatorLevelSelect", {{"ExcavatorLevel4durumu", 1}}, nullptr, ""},
    {"ForkliftLevelSelect", "ForkliftLevelSelect", {}, nullptr, ""},
    {"DemolitionShearLevelSelect", "DemolitionShearLevelSelect", {}, nullptr, ""},
    {"LevelSelectRewardPopup", "ForkliftLevelSelect", {}, Popup(false), "PopupCanvas"},
    {"LevelSelectLoading", "DemolitionShearLevelSelect", {}, Clicks({"Level1Button"}), "LoadingText", false},
    {"CraneLevelReplay", "Levels", {{"CraneLevelAc", 1}}, Clicks({"ReplayButton"}), "LoadingText", false},
    {"ExcavatorLevelReplay",
     "Levels",
     {{"ExcavatorLevelAc", 2}},
     Clicks({"ReplayButton"}),
     "LoadingText",
     false},
    {"LevelsFreeRide", "Levels", {{"FreeRideLevelAc", 100}, {"AracSecimi", 2}}, nullptr, ""},
    {"LevelsFreeRideGarage",
     "Levels",
     {{"FreeRideLevelAc", 100}, {"AracSecimi", 1}},
     Clicks({"GarageButton"}, 3.2),
     "GarageMenu"},
    {"LevelsFreeRideGarageLoading",
     "Levels",
     {{"FreeRideLevelAc", 100}, {"AracSecimi", 1}},
     [](TestEngine& t) {
         // Two calls, because the wait comes after a whole list: GarageVehicle2 is clicked only
         // once 3.2 seconds have passed since GarageButton.
         Clicks({"GarageButton"}, 3.2)(t);
         Clicks({"GarageVehicle2"}, 0.5)(t);
     },
     "GarageMenuLoadingText",
     false},
    {"FreeRide", "FreeRide", {{"FreeRideLevelAc", 100}, {"AracSecimi", 3}}, nullptr, ""},
    {"FreeRideGarage",
     "FreeRide",
     {{"FreeRideLevelAc", 100}, {"AracSecimi", 3}},
     Clicks({"GarageButton"}, 3.2),
     "GarageMenu"},
};

// The row's name becomes the end of the test's name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(EveryScreen, Screens, ::testing::ValuesIn(kScreens),
                         [](const auto& param) { return std::string(param.param.name); });

} // namespace
} // namespace kivrana::test
