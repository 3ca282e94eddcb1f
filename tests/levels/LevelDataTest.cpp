// Every level of the "Levels" scene: consistent data, and a start that neither crashes nor
// finishes by itself.

#include "levels/LevelChecks.h"
#include "levels/LevelGeometry.h"
#include "machines/RearArron.h"
#include "platform/audio/AudioModule.h"
#include "platform/canvas/CanvasDrawList.h"
#include "platform/canvas/CanvasModule.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneLoader.h"
#include "platform/physics/PhysicsModule.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/store/PrefsStore.h"
#include "progression/DemolitionShearLevelGame.h"
#include "progression/LevelGame.h"
#include "shell/PrefsKeys.h"
#include "support/ScreenChecks.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace kivrana::test {
namespace {

struct Line {
    const char* name;
    const char* tag;
    const char* machine;
    std::array<const char*, 2> tools; // what the machine works with; nullptr when it has one
};
constexpr Line kLines[] = {{"Crane", "Cargo", "CraneTruck", {"hook", nullptr}},
                           {"Excavator", "tas", "Backhoe", {"bucketJaw", "RearBucket"}},
                           {"Forklift", "kargo", "Forklift", {"ForkBladeL", "ForkBladeR"}},
                           {"DemolitionShear", "kargo2", "Demolition", {"ShearHead", nullptr}}};

// The groups and panels as the two set-up components of the scene hold them; the groups built,
// unless `build` is false.
std::vector<LevelRefs> SceneLevels(Engine& engine, bool build = true) {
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
            // A group is built when first shown; the checks look into every one of them.
            if (std::string error;
                build && groups[n] && !BuildDeferredChildren(engine, groups[n].Get(), &error)) {
                ADD_FAILURE() << error;
            }
            out.push_back(
                {l + "Level" + std::to_string(n), groups[n].Get(), panels[n].Get(), line.tag, line.machine});
        }
    }
    return out;
}

// Every level, from the level screen loaded in t with every group built.
void LoadAllLevels(TestEngine& t, std::vector<LevelRefs>* levels) {
    std::string error;
    ASSERT_TRUE(t.engine().LoadSceneNow("Levels", &error)) << error;
    *levels = SceneLevels(t.engine());
    ASSERT_EQ(levels->size(), 80u);
}

// A line's levels first to last, each found at its place among the eighty.
void LoadLineLevels(TestEngine& t, const std::string& line, int first, int last,
                    std::vector<LevelRefs>* out) {
    std::vector<LevelRefs> levels;
    ASSERT_NO_FATAL_FAILURE(LoadAllLevels(t, &levels));
    size_t offset = 0;
    while (offset < std::size(kLines) && kLines[offset].name != line) {
        ++offset;
    }
    ASSERT_LT(offset, std::size(kLines)) << line;
    for (int n = first; n <= last; ++n) {
        const LevelRefs& level = levels[20 * offset + size_t(n - 1)];
        ASSERT_EQ(level.name, line + "Level" + std::to_string(n));
        out->push_back(level);
    }
}

void AddGameModules(Engine& engine) {
    engine.AddModule(std::make_unique<PhysicsModule>());
    engine.AddModule(std::make_unique<CanvasModule>());
    engine.AddModule(std::make_unique<AudioModule>(true));
}

TEST(LevelData, EveryLevelOfEveryLineHasItsZonePanelsAndEnoughCargo) {
    TestEngine t;
    std::vector<LevelRefs> levels;
    ASSERT_NO_FATAL_FAILURE(LoadAllLevels(t, &levels));
    for (const LevelRefs& level : levels) {
        for (const std::string& problem : CheckLevel(level)) {
            ADD_FAILURE() << problem;
        }
    }
}

// A level start makes the chosen group and no other: the rest of the eighty, and the free-ride map,
// stay unbuilt.
TEST(LevelData, ALevelStartBuildsOnlyTheChosenGroup) {
    struct Case {
        const char* key;
        int value;
        const char* group;
    } cases[] = {{"CraneLevelAc", 7, "CraneLevel7"},
                 {"DemolitionShearLevelAc", 3, "DemolitionShearLevel3"},
                 {"FreeRideLevelAc", 100, "FreeRideLevel"}};
    for (const Case& c : cases) {
        TestEngine t;
        AddGameModules(t.engine());
        t.store().Set(c.key, c.value);
        std::string error;
        ASSERT_TRUE(t.engine().LoadSceneNow("Levels", &error)) << error;
        t.Frames(2);
        std::vector<GameObject*> groups;
        for (const LevelRefs& level : SceneLevels(t.engine(), false)) {
            groups.push_back(level.group);
        }
        GameObject* freeRide = nullptr;
        for (GameObject* root : t.engine().LoadedScene()->Roots()) {
            if (root->Name() == "FreeRideLevel") {
                freeRide = root;
            }
        }
        ASSERT_NE(freeRide, nullptr);
        groups.push_back(freeRide);
        ASSERT_EQ(groups.size(), 81u);
        for (GameObject* group : groups) {
            ASSERT_NE(group, nullptr);
            const bool chosen = group->Name() == c.group;
            EXPECT_EQ(group->ActiveInHierarchy(), chosen) << c.group << ": " << group->Name();
            EXPECT_EQ(group->GetTransform()->ChildCount() > 0, chosen) << c.group << ": " << group->Name();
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
        // Each piece stood on the zone's floor, on a grid of 1.8 m of the zone's own, the way it
        // stands at the start.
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
            const Vector3 spot =
                zone->GetTransform()->TransformPoint({1.8f * float(i % 3 - 1), 0, 1.8f * float(i / 3 - 1)});
            pieces[size_t(i)]->GetTransform()->SetPosition({spot.x, spot.y + up + 0.02f, spot.z});
            pieces[size_t(i)]->GetComponent<Rigidbody>()->SetVelocity(Vector3::Zero());
        }
        t.RunFor(3.0);
        EXPECT_EQ(t.store().Get("sayi"), needed);
        EXPECT_TRUE(finish->ActiveSelf());
        EXPECT_EQ(t.store().Get("Coins"), 1000 + c.paid);
        EXPECT_EQ(reward->GetText(), c.shown);
    }
}

// What a level's forklift brings to a pallet: the blades' thickness and sideways places, and how
// high the blades' bottoms and tops stand with the forks all the way up.
struct Forks {
    float thickness = 0, width = 0, offset = 0, topBottom = 0, topTop = 0;
};

Forks ForksOf(GameObject* forklift) {
    Forks f;
    RearArron* lift = forklift->GetComponentInChildren<RearArron>(true);
    Transform* fork = lift ? lift->legs.left.slide.target.Get() : nullptr;
    if (!fork) {
        return f;
    }
    const Vector3 rest = fork->LocalPosition();
    fork->SetLocalPosition(lift->legs.left.slide.forwardPos);
    // The blade is the fork's lowest collider.
    Vector3 lo, hi, bladeLo{0, 1e9f, 0}, bladeHi;
    ForEachInTree(fork->GetGameObject(), [&](GameObject* o) {
        if (auto* box = o->GetComponent<BoxCollider>()) {
            WorldBounds(*box, &lo, &hi);
            if (lo.y < bladeLo.y) {
                bladeLo = lo, bladeHi = hi;
            }
        }
    });
    fork->SetLocalPosition(rest);
    f.thickness = bladeHi.y - bladeLo.y;
    f.width = bladeHi.x - bladeLo.x;
    f.offset = std::fabs(rest.x);
    f.topBottom = bladeLo.y;
    f.topTop = bladeHi.y;
    return f;
}

// A pallet level's forklift, and its pallets in walk order.
struct PalletLevel {
    GameObject* forklift = nullptr;
    std::vector<GameObject*> pallets;
};

PalletLevel PalletsOf(const LevelRefs& level) {
    PalletLevel found;
    Walk(level.group, [&](GameObject* o) {
        found.forklift = found.forklift ? found.forklift : (o->Name() == level.machine ? o : nullptr);
        if (o->CompareTag("kargo")) {
            found.pallets.push_back(o);
        }
    });
    return found;
}

// Room a thumb needs to stop raised forks under a pallet's deck: 0.2 m is about half a second
// of lift.
constexpr float kForkRoom = 0.2f;

// Under every pallet that starts off the ground, on a rack, a bed, a trailer or another pallet,
// the forks find room between what it stands on and its deck; and the raised forks lift those on
// fixtures clear of them.
TEST(LevelData, RaisedForksSlideUnderEveryRaisedPalletWithRoomToSpare) {
    TestEngine t;
    std::vector<LevelRefs> levels;
    ASSERT_NO_FATAL_FAILURE(LoadAllLevels(t, &levels));
    int raised = 0;
    for (const LevelRefs& level : levels) {
        if (level.tag != "kargo") {
            continue;
        }
        const PalletLevel found = PalletsOf(level);
        GameObject* forklift = found.forklift;
        const std::vector<GameObject*>& pallets = found.pallets;
        ASSERT_NE(forklift, nullptr) << level.name;
        const Forks forks = ForksOf(forklift);
        ASSERT_GT(forks.thickness, 0) << level.name;
        const std::vector<Solid> solids = Solids(level.group);
        for (GameObject* pallet : pallets) {
            Transform* p = pallet->GetTransform();
            if (p->Position().y < 0.05f) {
                continue;
            }
            ++raised;
            Vector3 deckLo, deckHi;
            WorldBounds(*pallet->GetComponent<BoxCollider>(), &deckLo, &deckHi);
            std::vector<Solid> others = solids;
            std::erase_if(others, [&](const Solid& s) { return s.body == pallet; });
            // The highest thing under either fork's way along the deck.
            float floor = -1e9f;
            bool onPallet = false;
            for (float side : {-1.0f, 1.0f}) {
                for (float z = -0.45f; z <= 0.45f; z += 0.15f) {
                    const Vector3 from = p->TransformPoint({side * forks.offset, 0, z}) +
                                         Vector3{0, deckLo.y - p->Position().y - 0.001f, 0};
                    for (const Solid& s : others) {
                        const float d = RayHit(s, from, Vector3::Down(), 20);
                        if (d >= 0 && from.y - d > floor) {
                            floor = from.y - d;
                            onPallet = s.body && s.body->CompareTag("kargo");
                        }
                    }
                }
            }
            const std::string what = level.name + " pallet at " + std::to_string(p->Position().x) + ", " +
                                     std::to_string(p->Position().y) + ", " + std::to_string(p->Position().z);
            EXPECT_GE(deckLo.y - floor - forks.thickness, kForkRoom) << what;
            if (!onPallet) {
                EXPECT_GE(forks.topTop - deckLo.y, 0.1f) << what << ": the raised forks lift it clear";
            }
        }
    }
    EXPECT_GE(raised, 10) << "the racks, beds, trailers and stacks of the forklift line";
}

// Steering a loaded forklift to a few centimetres is not for a thumb: on every forklift level the
// blades enter a pallet's openings with room either side to its blocks, and on the rack levels a
// pallet stands straight ahead of the forks, so the lift is all there is to learn.
TEST(LevelData, TheForksEnterThePalletsOpeningsWithRoomEitherSide) {
    TestEngine t;
    std::vector<LevelRefs> levels;
    ASSERT_NO_FATAL_FAILURE(LoadAllLevels(t, &levels));
    for (const LevelRefs& level : levels) {
        if (level.tag != "kargo") {
            continue;
        }
        const PalletLevel found = PalletsOf(level);
        GameObject* forklift = found.forklift;
        const std::vector<GameObject*>& pallets = found.pallets;
        ASSERT_TRUE(forklift && !pallets.empty()) << level.name;
        const Forks forks = ForksOf(forklift);
        // The blocks' sides nearest each blade, across the pallet.
        float room = 1e9f;
        Transform* p = pallets[0]->GetTransform();
        ForEachInTree(pallets[0], [&](GameObject* o) {
            const BoxCollider* box = o->GetComponent<BoxCollider>();
            if (!box || box->size.y < 0.1f) {
                return; // the deck
            }
            Vector3 lo, hi;
            WorldBounds(*box, &lo, &hi);
            const float a = lo.x - p->Position().x, b = hi.x - p->Position().x;
            if (b < -0.7f || a > 0.7f || hi.y > p->Position().y + 0.5f) {
                return; // not a block under the deck
            }
            for (float blade : {-forks.offset, forks.offset}) {
                const float l = blade - forks.width / 2, r = blade + forks.width / 2;
                room = std::min(room, l >= b ? l - b : r <= a ? a - r : -1.0f);
            }
        });
        EXPECT_GE(room, 0.15f) << level.name << ": metres from a blade to a block";
        const int n = std::stoi(level.name.substr(std::string("ForkliftLevel").size()));
        if (n >= 4 && n <= 6) {
            const float ahead = forklift->GetTransform()->Position().x;
            EXPECT_TRUE(std::any_of(pallets.begin(), pallets.end(),
                                    [&](GameObject* o) {
                                        const Vector3 at = o->GetTransform()->Position();
                                        return at.y > 0.5f && std::fabs(at.x - ahead) < 0.05f;
                                    }))
                << level.name << ": no pallet on the rack straight ahead";
        }
    }
}

// The level's delivery zone and its trigger box.
Solid ZoneOf(GameObject* group) {
    Solid zone;
    Walk(group, [&](GameObject* o) {
        if (o->GetComponent<CargoSystem>()) {
            zone = {o, o->GetComponent<BoxCollider>(), nullptr};
        }
    });
    return zone;
}

// A straight way in: from which side (degrees about the up axis, 0 from +z, 90 from +x) and how
// high above the ground.
struct Way {
    int degrees;
    float height;
    std::string Text() const {
        return "from " + std::to_string(degrees) + " degrees at " + std::to_string(height) + " m";
    }
};

// The straight ways in from all round, at the given heights, that meet no level geometry before
// they enter the zone's trigger box: what is driven along one of them gets in.
std::vector<Way> OpenWaysIn(GameObject* group, std::initializer_list<float> heights) {
    std::vector<Way> open;
    const Solid zone = ZoneOf(group);
    if (!zone.box) {
        ADD_FAILURE() << group->Name() << ": no zone";
        return open;
    }
    const std::vector<Solid> walls = StaticSolids(group);
    Vector3 lo, hi;
    WorldBounds(*zone.box, &lo, &hi);
    const Vector3 middle = (lo + hi) * 0.5f;
    constexpr float kFar = 30;
    for (float y : heights) {
        if (y < lo.y || y > hi.y) {
            continue; // below or above the zone: nothing at this height is in it
        }
        for (int degrees = 0; degrees < 360; degrees += 2) {
            const float a = float(degrees) * Mathf::Deg2Rad;
            const Vector3 in{-std::sin(a), 0, -std::cos(a)};
            const Vector3 from = Vector3{middle.x, y, middle.z} - in * kFar;
            const float entry = RayHit(zone, from, in, kFar);
            const float wall = FirstHit(walls, from, in, kFar);
            if (entry >= 0 && (wall < 0 || wall > entry)) {
                open.push_back({degrees, y});
            }
        }
    }
    return open;
}

// Placing at height down a narrow aisle: shelves close the bed in but for the aisle's end, so the
// only way to it is down the aisle, from the start.
TEST(LevelData, TheRaisedBedIsReachedOnlyDownTheNarrowAisle) {
    TestEngine t;
    std::vector<LevelRefs> levels;
    ASSERT_NO_FATAL_FAILURE(LoadLineLevels(t, "Forklift", 7, 9, &levels));
    for (const LevelRefs& level : levels) {
        // A carried pallet rides from just over the ground to a little over the bed.
        const std::vector<Way> open = OpenWaysIn(level.group, {1.2f, 1.8f});
        EXPECT_FALSE(open.empty()) << level.name << ": no way in at all";
        for (const Way& way : open) {
            if (std::abs(way.degrees - 180) > 5) {
                ADD_FAILURE() << level.name << ": a way in beside the aisle " << way.Text();
            }
        }
    }
}

// The straight ways out from a point, all round at the given heights, that meet no level geometry
// within reach.
std::vector<std::string> OpenWaysOut(const std::vector<Solid>& walls, const Vector3& at,
                                     std::initializer_list<float> heights, float reach) {
    std::vector<std::string> open;
    for (float y : heights) {
        for (int degrees = 0; degrees < 360; degrees += 5) {
            const float a = float(degrees) * Mathf::Deg2Rad;
            if (FirstHit(walls, {at.x, y, at.z}, {std::sin(a), 0, std::cos(a)}, reach) < 0) {
                open.push_back("towards " + std::to_string(degrees) + " degrees at " + std::to_string(y) +
                               " m");
            }
        }
    }
    return open;
}

// Stones behind a low wall: walls close them in on every side, at the height of the loader's
// bucket and of its body, so it neither drives up to them nor scoops them from the ground. Only
// the rear arm over the wall takes them.
TEST(LevelData, TheWalledStonesAreReachedOnlyOverTheWall) {
    TestEngine t;
    std::vector<LevelRefs> levels;
    ASSERT_NO_FATAL_FAILURE(LoadLineLevels(t, "Excavator", 10, 12, &levels));
    for (const LevelRefs& level : levels) {
        const std::vector<Solid> walls = StaticSolids(level.group);
        Walk(level.group, [&](GameObject* o) {
            if (!o->CompareTag("tas")) {
                return;
            }
            for (const std::string& way :
                 OpenWaysOut(walls, o->GetTransform()->Position(), {0.3f, 0.75f}, 8)) {
                ADD_FAILURE() << level.name << ": a stone is open " << way;
            }
        });
    }
}

// Load the truck, drive, lift again: the second lift is the crane's. A crate on the dump truck,
// carried or tipped out at any height it rides at, finds no way into the zone without the crane.
TEST(LevelData, TheDumpTruckCannotBringACrateIntoTheSecondStandsZone) {
    TestEngine t;
    std::vector<LevelRefs> levels;
    ASSERT_NO_FATAL_FAILURE(LoadLineLevels(t, "Crane", 13, 16, &levels));
    for (const LevelRefs& level : levels) {
        for (const Way& way : OpenWaysIn(level.group, {0.5f, 1.5f, 2.5f})) {
            ADD_FAILURE() << level.name << ": a truck drives in " << way.Text();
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
// delivered and the finish panel hidden. Parameters 0..79 are the levels with the sticks, 80..159
// the same with the hold buttons.
class LevelStart : public ::testing::TestWithParam<int> {
protected:
    // Opens the parameter's level in "Levels" and runs it for a while.
    void Start(double seconds) {
        const int n = index % 20 + 1;
        name = std::string(line.name) + "Level" + std::to_string(n) + (buttons ? " with hold buttons" : "");
        AddGameModules(t.engine());
        t.store().Set(std::string(line.name) + "LevelAc", n);
        t.store().Set(kControlLayoutKey, buttons ? 1 : 0);
        std::string error;
        ASSERT_TRUE(t.engine().LoadSceneNow("Levels", &error)) << error;
        t.RunFor(seconds);
        std::vector<LevelRefs> levels = SceneLevels(t.engine());
        ASSERT_EQ(levels.size(), 80u);
        level = levels[size_t(index)];
        ASSERT_EQ(level.name + (buttons ? " with hold buttons" : ""), name);
    }

    const int index = GetParam() % 80;
    const bool buttons = GetParam() >= 80;
    const Line& line = kLines[index / 20];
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

// Once the level-start wait is over, the drawing camera shows every piece of cargo, the zone and
// the machine's tools: in front of it, on the screen, under no panel and clear of the advertisement
// banner. The controls shown at the start, in the level's starting mode, cover at most a quarter
// of the screen.
TEST_P(LevelStart, ShowsItsCargoZoneAndToolsClearOfThePanels) {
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
            if (item.kind == CanvasDrawItem::Kind::Image && item.color.a >= 0.5f && Contains(item, p)) {
                return item.object->Name();
            }
        }
        return "";
    };
    auto look = [&](GameObject* o) {
        const Vector3 s = camera->WorldToScreenPoint(o->GetTransform()->Position());
        const std::string what = name + " " + o->Name();
        ASSERT_GT(s.z, 0) << what << " is behind the camera";
        EXPECT_TRUE(s.x > 0 && s.x < kCanvasWidth && s.y > 0 && s.y < kCanvasHeight)
            << what << " is off the screen at " << s.x << ", " << s.y;
        EXPECT_EQ(covering({s.x, s.y}), "") << what << " is under a panel at " << s.x << ", " << s.y;
    };
    int looked = 0, tools = 0;
    Walk(level.group, [&](GameObject* o) {
        const bool tool = std::any_of(line.tools.begin(), line.tools.end(), [&](const char* toolName) {
            return toolName && o->Name() == toolName;
        });
        tools += tool;
        if (tool || o->GetComponent<CargoSystem>() || o->CompareTag(level.tag)) {
            ++looked;
            look(o);
        }
    });
    EXPECT_GE(looked, 3) << name;
    EXPECT_EQ(tools,
              std::count_if(line.tools.begin(), line.tools.end(), [](const char* tool) { return tool; }))
        << name;
    const double share = CoveredShare(ControlBoxes());
    RecordProperty("controls_percent", std::to_string(share * 100));
    EXPECT_LE(share, 0.25) << name << ": the controls cover " << share * 100 << "% of the screen";
}

// At the start view every button of the level is within reach and no label lies under another
// element, in both modes of the machine's controls; in a crane level, the crane's information
// panel, shown in Work mode with the crane's engine, too.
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
    std::string problem;
    ASSERT_TRUE(ClickAt("ToggleMode", &problem)) << name << ": " << problem;
    t.Frames(1);
    report(" in its other mode");
    if (std::string(line.name) == "Crane") {
        if (!t.engine().FindShown("CraneWorkControls")) {
            ASSERT_TRUE(ClickAt("ToggleMode", &problem)) << name << ": " << problem;
        }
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
    // Pieces standing on the zone's floor, each at a spot of its own, as the trigger reports them.
    for (int i = 0; i < Needed(level.tag, zone->kargosayisi); ++i) {
        GameObject* piece = t.Create("Delivered");
        piece->SetTag(level.tag);
        piece->GetTransform()->SetPosition(
            zone->GetTransform()->TransformPoint({1.5f * float(i % 3 - 1), 0.31f, 1.5f * float(i / 3 - 1)}));
        piece->AddComponent<BoxCollider>()->size = {0.6f, 0.6f, 0.6f};
        zone->OnTriggerEnter(*piece->GetComponent<BoxCollider>());
    }
    t.RunFor(CargoSystem::kStillSeconds + 0.1);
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

INSTANTIATE_TEST_SUITE_P(AllEighty, LevelStart, ::testing::Range(0, 160), [](const auto& param) {
    const int i = param.param % 80;
    return std::string(kLines[i / 20].name) + "Level" + std::to_string(i % 20 + 1) +
           (param.param >= 80 ? "WithButtons" : "");
});

} // namespace
} // namespace kivrana::test
