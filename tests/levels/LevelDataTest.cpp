// Every level of the "Levels" scene: consistent data, and a start that neither crashes nor
// finishes by itself.

#include "levels/LevelChecks.h"
#include "platform/audio/AudioModule.h"
#include "platform/canvas/CanvasDrawList.h"
#include "platform/canvas/CanvasModule.h"
#include "platform/core/Engine.h"
#include "platform/physics/PhysicsModule.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/store/PrefsStore.h"
#include "progression/DemolitionShearLevelGame.h"
#include "progression/LevelGame.h"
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

// Setting a level's cargo down in its zone completes it: the line's reward reaches "Coins" and the
// finish panel says what was paid. The last level of a line opens and pays nothing, and says so.
TEST(LevelCompletion, EveryLinePaysItsRewardAndItsFinishPanelShowsWhatWasPaid) {
    struct Case {
        const Line& line;
        int level;
        int32_t paid;
        std::string shown;
    };
    std::vector<Case> cases;
    for (const Line& line : kLines) {
        cases.push_back({line, 1, 150, "+150 coins"});
        cases.push_back({line, 20, 0, "No coins for this level"});
    }
    for (const Case& c : cases) {
        const std::string name = std::string(c.line.name) + "Level" + std::to_string(c.level);
        SCOPED_TRACE(name);
        TestEngine t;
        AddGameModules(t.engine());
        t.store().Set(std::string(c.line.name) + "LevelAc", c.level);
        t.store().Set("Coins", 1000);
        std::string error;
        ASSERT_TRUE(t.engine().LoadSceneNow("Levels", &error)) << error;
        t.RunFor(1.0);
        GameObject* group = t.engine().FindShown(name);
        ASSERT_NE(group, nullptr);
        CargoSystem* zone = nullptr;
        GameObject* finish = nullptr;
        Text* reward = nullptr;
        std::vector<GameObject*> pieces;
        Walk(group, [&](GameObject* o) {
            zone = zone ? zone : o->GetComponent<CargoSystem>();
            finish = o->Name() == "FinishPanel" ? o : finish;
            reward = o->Name() == "FinishReward" ? o->GetComponent<Text>() : reward;
            if (o->CompareTag(c.line.tag)) {
                pieces.push_back(o);
            }
        });
        ASSERT_TRUE(zone && finish && reward);
        const int needed = Needed(c.line.tag, zone->kargosayisi);
        ASSERT_GE(int(pieces.size()), needed);
        // Each piece stood on the zone's floor, on a grid of 1.8 m, the way it stands at the start.
        const Vector3 centre = zone->GetTransform()->Position();
        for (int i = 0; i < needed; ++i) {
            float bottom = 1e9f;
            Walk(pieces[size_t(i)], [&](GameObject* o) {
                for (const Collider* collider : o->GetComponents<Collider>()) {
                    Vector3 min, max;
                    if (!collider->isTrigger && collider->WorldBounds(&min, &max)) {
                        bottom = std::min(bottom, min.y);
                    }
                }
            });
            const float up = pieces[size_t(i)]->GetTransform()->Position().y - bottom;
            pieces[size_t(i)]->GetTransform()->SetPosition({centre.x + 1.8f * float(i % 3 - 1),
                                                            centre.y + up + 0.02f,
                                                            centre.z + 1.8f * float(i / 3 - 1)});
            pieces[size_t(i)]->GetComponent<Rigidbody>()->SetVelocity(Vector3::Zero());
        }
        t.RunFor(3.0);
        EXPECT_EQ(t.store().Get("sayi"), needed);
        EXPECT_TRUE(finish->ActiveSelf());
        EXPECT_EQ(t.store().Get("Coins"), 1000 + c.paid);
        EXPECT_EQ(reward->GetText(), c.shown);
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

INSTANTIATE_TEST_SUITE_P(AllEighty, LevelStart, ::testing::Range(0, 80), [](const auto& param) {
    return std::string(kLines[param.param / 20].name) + "Level" + std::to_string(param.param % 20 + 1);
});

} // namespace
} // namespace kivrana::test
