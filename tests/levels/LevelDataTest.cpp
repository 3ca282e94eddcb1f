// Every level of the "Levels" scene: consistent data, and a start that neither crashes nor
// finishes by itself.

#include "levels/LevelChecks.h"
#include "platform/audio/AudioModule.h"
#include "platform/canvas/CanvasDrawList.h"
#include "platform/canvas/CanvasModule.h"
#include "platform/core/Engine.h"
#include "platform/physics/PhysicsModule.h"
#include "platform/render/Camera.h"
#include "platform/store/PrefsStore.h"
#include "progression/DemolitionShearLevelGame.h"
#include "progression/LevelGame.h"
#include "support/ScreenChecks.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace kivrana::test {
namespace {

struct Line {
    const char* name;
    const char* tag;
    const char* machine;
};
constexpr Line kLines[] = {{"Crane", "Cargo", "CraneTruck"},
                           {"Excavator", "tas", "Backhoe"},
                           {"Forklift", "kargo", "Forklift"},
                           {"DemolitionShear", "kargo2", "Demolition"}};

// The groups and panels as the two set-up components of the scene hold them.
std::vector<LevelRefs> SceneLevels(Engine& engine) {
    std::vector<LevelRefs> out;
    GameObject* setUp = engine.FindShown("LevelGame");
    GameObject* shear = engine.FindShown("DemolitionShearLevelGame");
    LevelGame* g = setUp ? setUp->GetComponent<LevelGame>() : nullptr;
    DemolitionShearLevelGame* d = shear ? shear->GetComponent<DemolitionShearLevelGame>() : nullptr;
    if (!g || !d) {
        return out;
    }
    for (const Line& line : kLines) {
        const std::string l = line.name;
        const LevelGame::Levels& groups = l == "Crane"       ? g->CraneLevel
                                          : l == "Excavator" ? g->ExcavatorLevel
                                          : l == "Forklift"  ? g->ForkliftLevel
                                                             : d->DemolitionShearLevel;
        const LevelGame::Levels& panels = l == "Crane"       ? g->CraneDownPanel
                                          : l == "Excavator" ? g->ExcavatorDownPanel
                                          : l == "Forklift"  ? g->ForkliftDownPanel
                                                             : d->DemolitionShearDownPanel;
        for (size_t n = 1; n <= 20; ++n) {
            out.push_back(
                {l + "Level" + std::to_string(n), groups[n].Get(), panels[n].Get(), line.tag, line.machine});
        }
    }
    return out;
}

void AddGameModules(Engine& engine) {
    engine.AddModule(std::make_unique<PhysicsModule>());
    engine.AddModule(std::make_unique<CanvasModule>());
    engine.AddModule(std::make_unique<AudioModule>(true));
}

TEST(LevelData, EveryLevelOfEveryLineHasItsZonePanelsAndEnoughCargo) {
    TestEngine t;
    std::string error;
    ASSERT_TRUE(t.engine().LoadSceneNow("Levels", &error)) << error;
    const std::vector<LevelRefs> levels = SceneLevels(t.engine());
    ASSERT_EQ(levels.size(), 80u);
    for (const LevelRefs& level : levels) {
        for (const std::string& problem : CheckLevel(level)) {
            ADD_FAILURE() << problem;
        }
    }
}

// A small forklift level built in the test with one fault at a time.
enum class Fault {
    None,
    NoZone,
    TwoZones,
    NoSpare,
    NoFinish,
    FinishShown,
    NoDownPanel,
    HiddenCarPanel,
    PanelWithoutTarget,
    PalletInZone,
    ZoneOutOfSight,
    NoMachine
};

class BrokenLevel : public ::testing::Test {
protected:
    GameObject* Make(const std::string& name, GameObject* parent, bool shown = true) {
        GameObject* o = t.Create(name, parent ? parent->GetTransform() : nullptr);
        o->SetActive(shown);
        return o;
    }
    void Zone(GameObject* group, float z, int target, Fault fault) {
        GameObject* zone = Make("DeliveryZone", group);
        zone->GetTransform()->SetLocalPosition({0, 0, z});
        auto* cargo = zone->AddComponent<CargoSystem>();
        cargo->kargosayisi = target;
        auto* box = zone->AddComponent<BoxCollider>();
        box->isTrigger = true;
        box->size = {6, 3, 6};
        box->center = {0, 1.5f, 0};
        if (fault != Fault::NoFinish) {
            cargo->finish = Make("FinishPanel", group, fault == Fault::FinishShown);
        }
    }
    LevelRefs Build(Fault fault) {
        const int target = 2;
        LevelRefs level{"ForkliftLevel9", Make("ForkliftLevel9", nullptr, false),
                        Make("ForkliftDownPanel9", nullptr, false), "kargo", "Forklift"};
        if (fault != Fault::NoMachine) {
            Make("Forklift", level.group);
        }
        if (fault != Fault::NoDownPanel) {
            Make("DownPanel", level.group);
        }
        Make("CarPanel", level.group, fault != Fault::HiddenCarPanel);
        const float zoneZ = fault == Fault::ZoneOutOfSight ? 90.0f : 15.0f;
        if (fault != Fault::NoZone) {
            Zone(level.group, zoneZ, target, fault);
        }
        if (fault == Fault::TwoZones) {
            Zone(level.group, -15, target, fault);
        }
        const int pieces = fault == Fault::NoSpare ? target : target + 1;
        for (int i = 0; i < pieces; ++i) {
            GameObject* pallet = Make("Pallet", level.group);
            pallet->SetTag("kargo");
            const bool inZone = fault == Fault::PalletInZone && i == 0;
            pallet->GetTransform()->SetLocalPosition(
                {inZone ? 1.0f : 3.0f * float(i), 0.2f, inZone ? zoneZ : 3.0f});
        }
        Make("Target", level.panel)
            ->AddComponent<Text>()
            ->SetText(fault == Fault::PanelWithoutTarget ? "Deliver the pallets" : "Deliver 2 pallets");
        return level;
    }
    TestEngine t;
};

TEST_F(BrokenLevel, TheCheckerNamesTheLevelAndItsFault) {
    struct Case {
        Fault fault;
        std::vector<std::string> problems;
    };
    const std::vector<Case> cases = {
        {Fault::None, {}},
        {Fault::NoZone, {"ForkliftLevel9: no delivery zone"}},
        {Fault::TwoZones, {"ForkliftLevel9: 2 delivery zones"}},
        {Fault::NoSpare, {"ForkliftLevel9: holds 2 pieces tagged kargo, needs 2 plus a spare"}},
        {Fault::NoFinish, {"ForkliftLevel9: no finish panel"}},
        {Fault::FinishShown, {"ForkliftLevel9: the finish panel is shown at start"}},
        {Fault::NoDownPanel, {"ForkliftLevel9: no shown \"DownPanel\""}},
        {Fault::HiddenCarPanel, {"ForkliftLevel9: no shown \"CarPanel\""}},
        {Fault::PanelWithoutTarget, {"ForkliftLevel9: the level panel does not show the target 2"}},
        {Fault::PalletInZone, {"ForkliftLevel9: a Pallet starts inside the zone"}},
        {Fault::ZoneOutOfSight, {"ForkliftLevel9: the zone is 90 m from the machine"}},
        {Fault::NoMachine, {"ForkliftLevel9: no Forklift"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CheckLevel(Build(c.fault)), c.problems) << int(c.fault);
    }
}

TEST(LevelChecks, CraneCargoCountsAgainstTwiceTheTargetAndATargetOfNoneTakesOne) {
    EXPECT_EQ(Needed("Cargo", 3), 6);
    EXPECT_EQ(Needed("kargo", 3), 3);
    EXPECT_EQ(Needed("Cargo", 0), 1);
    EXPECT_EQ(Needed("tas", 0), 1);
}

// Every level starts with its group on screen, the machine standing on the ground, nothing
// delivered and the finish panel hidden.
class LevelStart : public ::testing::TestWithParam<int> {
protected:
    // Opens the parameter's level in "Levels" and runs it for a while.
    void Start(double seconds) {
        const int n = GetParam() % 20 + 1;
        name = std::string(line.name) + "Level" + std::to_string(n);
        AddGameModules(t.engine());
        t.store().Set(std::string(line.name) + "LevelAc", n);
        std::string error;
        ASSERT_TRUE(t.engine().LoadSceneNow("Levels", &error)) << error;
        t.RunFor(seconds);
        std::vector<LevelRefs> levels = SceneLevels(t.engine());
        ASSERT_EQ(levels.size(), 80u);
        level = levels[size_t(GetParam())];
        ASSERT_EQ(level.name, name);
    }

    const Line& line = kLines[GetParam() / 20];
    std::string name;
    LevelRefs level;
    TestEngine t;
};

TEST_P(LevelStart, StartsWithoutFinishingItself) {
    ASSERT_NO_FATAL_FAILURE(Start(1.5));
    ASSERT_NE(level.group, nullptr) << name;
    EXPECT_TRUE(level.group->ActiveInHierarchy()) << name;
    EXPECT_TRUE(level.panel && level.panel->ActiveInHierarchy()) << name;
    EXPECT_EQ(t.store().Get("sayi"), 0) << name;
    GameObject* machine = nullptr;
    Walk(level.group, [&](GameObject* o) {
        if (!machine && o->Name() == line.machine) {
            machine = o;
        }
        if (o->Name() == "FinishPanel") {
            EXPECT_FALSE(o->ActiveSelf()) << name;
        }
    });
    ASSERT_NE(machine, nullptr) << name;
    const Vector3 p = machine->GetTransform()->Position();
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) << name;
    EXPECT_GT(p.y, -0.3f) << name << " sank through the ground";
    EXPECT_LT(p.y, 1.5f) << name;
}

// Once the level-start wait is over, the drawing camera shows every piece of cargo and the zone:
// in front of it, on the screen, under no panel and clear of the advertisement banner.
TEST_P(LevelStart, ShowsItsCargoAndZoneClearOfThePanels) {
    ASSERT_NO_FATAL_FAILURE(Start(3.0));
    const Camera* camera = Camera::Main();
    ASSERT_NE(camera, nullptr);
    CanvasDrawList ui;
    BuildCanvasDrawList(ui);
    auto covering = [&](Vector2 p) -> std::string {
        if (p.x > 480 && p.x < 800 && p.y > kCanvasHeight - 50) {
            return "the banner";
        }
        for (const CanvasDrawItem& item : ui.items) {
            if (item.kind != CanvasDrawItem::Kind::Image || item.color.a < 0.5f) {
                continue;
            }
            float x0 = item.corners[0].x, x1 = x0, y0 = item.corners[0].y, y1 = y0;
            for (const Vector2& c : item.corners) {
                x0 = std::min(x0, c.x), x1 = std::max(x1, c.x), y0 = std::min(y0, c.y),
                y1 = std::max(y1, c.y);
            }
            if (p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1) {
                return item.object->Name();
            }
        }
        return "";
    };
    int looked = 0;
    Walk(level.group, [&](GameObject* o) {
        const bool zone = o->GetComponent<CargoSystem>() != nullptr;
        if (!zone && !o->CompareTag(level.tag)) {
            return;
        }
        ++looked;
        const Vector3 s = camera->WorldToScreenPoint(o->GetTransform()->Position());
        const std::string what = name + " " + o->Name();
        ASSERT_GT(s.z, 0) << what << " is behind the camera";
        EXPECT_TRUE(s.x > 0 && s.x < kCanvasWidth && s.y > 0 && s.y < kCanvasHeight)
            << what << " is off the screen at " << s.x << ", " << s.y;
        EXPECT_EQ(covering({s.x, s.y}), "") << what << " is under a panel at " << s.x << ", " << s.y;
    });
    EXPECT_GE(looked, 3) << name;
}

// At the start view every button of the level is within reach and no label lies under another
// element; in a crane level, the crane's information panel, shown with the crane's engine, too.
TEST_P(LevelStart, ItsButtonsAndLabelsLieUnderNothing) {
    ASSERT_NO_FATAL_FAILURE(Start(3.0));
    auto report = [&](const std::string& when) {
        for (const std::string& p : UnreachableButtons()) {
            ADD_FAILURE() << name << when << ": " << p;
        }
        for (const std::string& p : CoveredLabels()) {
            ADD_FAILURE() << name << when << ": " << p;
        }
    };
    report("");
    if (std::string(line.name) == "Crane") {
        std::string problem;
        ASSERT_TRUE(ClickAt("StartCrane", &problem)) << name << ": " << problem;
        t.Frames(2);
        ASSERT_NE(t.engine().FindShown("textRotation"), nullptr) << name << ": no information panel";
        report(" with the crane's engine on");
    }
}

// Once the level is complete its finish panel takes every tap but its own buttons' and shows
// nothing through its box; the loading label of its replay button then comes over it.
TEST_P(LevelStart, TheFinishPanelAndItsReplayLoadingLieOverEverything) {
    ASSERT_NO_FATAL_FAILURE(Start(3.0));
    CargoSystem* zone = nullptr;
    Walk(level.group, [&](GameObject* o) { zone = zone ? zone : o->GetComponent<CargoSystem>(); });
    ASSERT_NE(zone, nullptr) << name;
    for (int i = 0; i < Needed(level.tag, zone->kargosayisi); ++i) {
        GameObject* piece = t.Create("Delivered");
        piece->SetTag(level.tag);
        zone->OnTriggerEnter(*piece->AddComponent<BoxCollider>());
    }
    t.Frames(2);
    GameObject* finish = zone->finish.Get();
    ASSERT_TRUE(finish && finish->ActiveInHierarchy()) << name << ": no finish panel";
    for (const std::string& p : OverlayProblems(*finish)) {
        ADD_FAILURE() << name << ": " << p;
    }
    std::string problem;
    ASSERT_TRUE(ClickAt("FinishReplayButton", &problem)) << name << ": " << problem;
    t.Frames(2);
    GameObject* loading = t.engine().FindShown("LoadingText");
    ASSERT_NE(loading, nullptr) << name << ": the replay shows no loading label";
    for (const std::string& p : OverlayProblems(*loading, false)) {
        ADD_FAILURE() << name << " replaying: " << p;
    }
}

INSTANTIATE_TEST_SUITE_P(AllEighty, LevelStart, ::testing::Range(0, 80), [](const auto& param) {
    return std::string(kLines[param.param / 20].name) + "Level" + std::to_string(param.param % 20 + 1);
});

} // namespace
} // namespace kivrana::test
