// Key hints on a level's on-screen buttons: the bound key on a desktop, none once a finger has
// touched the screen, none on a phone.

#include "ui/KeyLabels.h"

#include "cameras/BindingTable.h"
#include "platform/canvas/Button.h"
#include "platform/canvas/CanvasModule.h"
#include "platform/canvas/Text.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/PhysicsModule.h"
#include "platform/services/Services.h"
#include "support/TempDir.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace kivrana::test {
namespace {

class KeyLabelsTest : public ::testing::Test {
protected:
    void Start(const std::string& line, const std::string& platform = "Linux") {
        app.platform = platform;
        services.dataDir = dir.Path();
        services.app = &app;
        scope = std::make_unique<ScopedServices>(services);
        t.engine().AddModule(std::make_unique<PhysicsModule>());
        t.engine().AddModule(std::make_unique<CanvasModule>());
        t.store().Set(line + "LevelAc", 1);
        std::string error;
        ASSERT_TRUE(t.engine().LoadSceneNow("Levels", &error)) << error;
        t.Frames(3);
    }
    // The hint on the shown button, or "" when it has none shown.
    std::string Hint(const std::string& button) {
        GameObject* b = t.engine().FindShown(button);
        EXPECT_NE(b, nullptr) << button;
        Transform* hint = b ? b->GetTransform()->Find(KeyLabels::kHintName) : nullptr;
        if (!hint || !hint->GetGameObject()->ActiveInHierarchy()) {
            return "";
        }
        return hint->GetGameObject()->GetComponent<Text>()->text;
    }

    TempDir dir;
    AppIdentity app;
    Services services;
    std::unique_ptr<ScopedServices> scope;
    TestEngine t;
};

TEST_F(KeyLabelsTest, ButtonsShowTheirBoundKeysOnADesktop) {
    BindingTable table;
    table.SetKey(*BindingTable::Find("Crane", "boomUp"), KeyCode::U);
    std::string problem;
    ASSERT_TRUE(table.Save(dir.Path(), &problem)) << problem;
    Start("Crane");
    EXPECT_EQ(Hint("kolukaldir"), "U") << "rebound";
    EXPECT_EQ(Hint("koluindir"), "F");
    EXPECT_EQ(Hint("halatindirac"), "LCtrl+Z");
    EXPECT_EQ(Hint("damperacbuton"), "RCtrl+2");
    EXPECT_EQ(Hint("StartCrane"), "") << "no key of its own";
}

TEST_F(KeyLabelsTest, APageShownLaterHasItsHintsToo) {
    Start("Excavator");
    EXPECT_EQ(Hint("bombirgeriac"), "J+R");
    t.engine().FindShown("ShowLoaderLegs")->GetComponent<Button>()->Press();
    t.Frames(2);
    EXPECT_EQ(Hint("butononkovakaldir"), "Z+R");
}

TEST_F(KeyLabelsTest, ATouchHidesTheHints) {
    Start("Forklift");
    EXPECT_EQ(Hint("arkakaldirbuton"), "T+R");
    t.engine().GetInput().NoteTouch();
    t.Frames(1);
    EXPECT_EQ(Hint("arkakaldirbuton"), "");
}

TEST_F(KeyLabelsTest, APhoneShowsNone) {
    Start("DemolitionShear", "Android");
    EXPECT_EQ(Hint("bombirgeriac"), "");
}

} // namespace
} // namespace kivrana::test
