#include "progression/FinishedLevelMarks.h"
#include "app/Modules.h"
#include "platform/canvas/CanvasModule.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/GameObject.h"
#include "platform/services/Settings.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kivrana {
namespace {

// A level is finished once the next one is open; the flags of other lines mark nothing.
TEST(FinishedLevelMarks, MarkTheLevelsWhoseNextLevelIsOpen) {
    test::TestEngine t;
    t.store().Set("ForkliftLevel2durumu", 1);
    t.store().Set("ForkliftLevel3durumu", 1);
    t.store().Set("ForkliftLevel20durumu", 1); // the next of level 19, reached by a skip
    t.store().Set("CraneLevel6durumu", 1);
    auto* marks = t.Create("FinishedLevelMarks")->AddComponent<FinishedLevelMarks>();
    marks->line = "Forklift";
    for (int n = 1; n <= 19; ++n) {
        GameObject* mark = t.Create("DoneIcon" + std::to_string(n));
        mark->SetActive(n == 7); // a mark the scene shows is hidden when its level is not finished
        marks->DoneIcon[size_t(n)] = mark;
    }
    t.Frames(1);
    for (int n = 1; n <= 19; ++n) {
        EXPECT_EQ(marks->DoneIcon[size_t(n)]->ActiveSelf(), n == 1 || n == 2 || n == 19) << n;
    }
}

std::vector<std::string> Shown(const std::string& prefix) {
    std::vector<std::string> names;
    for (int n = 1; n <= 20; ++n) {
        if (Engine::Current().FindShown(prefix + std::to_string(n))) {
            names.push_back(prefix + std::to_string(n));
        }
    }
    return names;
}

// The selection screens as built: all twenty level buttons wholly on the screen inside the
// scrolling area, also after a player scrolls it, and a mark on each finished level.
TEST(LevelSelectionScreen, ShowsAllTwentyLevelsAndMarksTheFinishedOnes) {
    for (const char* line : {"Crane", "Excavator", "Forklift", "DemolitionShear"}) {
        SCOPED_TRACE(line);
        test::TestEngine t;
        AddGameModules(t.engine(), true, AdsSettings{});
        for (int n = 2; n <= 5; ++n) {
            t.store().Set(std::string(line) + "Level" + std::to_string(n) + "durumu", 1);
        }
        std::string error;
        ASSERT_TRUE(t.engine().LoadSceneNow(std::string(line) + "LevelSelect", &error)) << error;
        t.Frames(2);
        EXPECT_EQ(Shown("DoneIcon"),
                  (std::vector<std::string>{"DoneIcon1", "DoneIcon2", "DoneIcon3", "DoneIcon4"}));
        EXPECT_EQ(Shown("LockIcon").size(), 15u);

        GameObject* area = t.engine().FindShown("ScrollArea");
        ASSERT_NE(area, nullptr);
        const auto view = CanvasModule::BoxOf(*area);
        ASSERT_TRUE(view);
        CanvasModule* canvas = t.engine().FindModule<CanvasModule>();
        for (float notches : {0.0f, -10.0f, 10.0f}) {
            canvas->Wheel(view->centre, notches);
            t.Frames(1);
            for (int n = 1; n <= 20; ++n) {
                const std::string name = "Level" + std::to_string(n) + "Button";
                GameObject* button = t.engine().FindShown(name);
                ASSERT_NE(button, nullptr) << name;
                const auto box = CanvasModule::BoxOf(*button);
                ASSERT_TRUE(box) << name;
                auto rect = button->GetComponent<RectTransform>()->WorldCorners();
                EXPECT_TRUE(rect[0].y >= view->min.y && rect[2].y <= view->max.y &&
                            rect[0].x >= view->min.x && rect[2].x <= view->max.x)
                    << name << " is cut off by the scrolling area after " << notches << " notches";
                EXPECT_EQ(CanvasModule::HandlerAt(box->centre), button) << name;
            }
        }
    }
}

// The selection reached by a finish's next-level button marks the level the finish opened, once;
// the same screen entered from the menu marks nothing, nor a level the hand-over names but that is
// still locked.
TEST(LevelSelectionScreen, MarksTheLevelANextLevelButtonHandsOverAndOnlyThen) {
    struct Case {
        const char* name;
        int32_t handedOver; // 0: entered from the menu
        std::vector<std::string> marked;
    };
    for (const Case& c : std::vector<Case>{{"NextLevel", 6, {"Highlight6"}},
                                           {"FromTheMenu", 0, {}},
                                           {"StillLocked", 9, {}},
                                           {"LastLevel", 20, {"Highlight20"}}}) {
        for (const char* line : {"Crane", "DemolitionShear"}) {
            SCOPED_TRACE(std::string(c.name) + " " + line);
            test::TestEngine t;
            AddGameModules(t.engine(), true, AdsSettings{});
            for (int n = 2; n <= 6; ++n) {
                t.store().Set(std::string(line) + "Level" + std::to_string(n) + "durumu", 1);
            }
            t.store().Set(std::string(line) + "Level20durumu", 1);
            t.store().Set(std::string(line) + "LevelAc", 5);
            if (c.handedOver) {
                t.store().Set(std::string(line) + "LevelHighlight", c.handedOver);
            }
            std::string error;
            ASSERT_TRUE(t.engine().LoadSceneNow(std::string(line) + "LevelSelect", &error)) << error;
            t.Frames(2);
            EXPECT_EQ(Shown("Highlight"), c.marked);
            EXPECT_FALSE(t.store().Has(std::string(line) + "LevelHighlight")) << "read once";
            for (const std::string& name : c.marked) {
                // In view, inside the scrolling area, and its level still takes the tap.
                const auto view = CanvasModule::BoxOf(*t.engine().FindShown("ScrollArea"));
                auto rect = t.engine().FindShown(name)->GetComponent<RectTransform>()->WorldCorners();
                ASSERT_TRUE(view);
                EXPECT_TRUE(rect[0].y >= view->min.y && rect[2].y <= view->max.y);
                const std::string level = "Level" + name.substr(std::string("Highlight").size()) + "Button";
                GameObject* button = t.engine().FindShown(level);
                ASSERT_NE(button, nullptr);
                EXPECT_EQ(CanvasModule::HandlerAt(CanvasModule::BoxOf(*button)->centre), button);
            }
        }
    }
}

} // namespace
} // namespace kivrana
