/*
 * Follows the free ride from the two entry buttons, through the timed texts and the scene load, to
 * the map where vehicles are placed and the garage lets the player change vehicle. State crosses a
 * scene load in the store: FreeRideLevelAc at 100 marks the free ride, and AracSecimi carries the
 * chosen vehicle until the next map uses it up. Map tests set both keys before the first frame,
 * since placing happens in it, and replay seeded draws to know the expected layout. The last test
 * searches the real map scenes for flat surfaces sharing a height.
 */
#include "missions/FreeRideGame.h"
#include "missions/FreeRideSystemLevels.h"
#include "missions/FreeRideSystemScene.h"
#include "missions/MissionTestSupport.h"
#include "platform/canvas/Text.h"
#include "platform/core/Assets.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/render/MeshRenderer.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace kivrana {
namespace {

// A resources folder whose "Levels", "FreeRide" and "Menu" scenes are empty; the scene loaded
// last and the real time of its load are recorded.
class SceneLoads {
public:
    // The old resources folder is read in the initialiser list, before the body replaces it, and
    // the destructor puts it back, because Assets holds the setting statically and later tests
    // would otherwise look in the temporary folder. The callback captures this object, so it has
    // to live while the engine can still change scenes.
    explicit SceneLoads(test::TestEngine& t, const std::string& levelsScene = R"({"objects": []})")
        : t_(t), saved_(Assets::ResourcesDir()) {
        dir_.Write("scenes/Levels.json", levelsScene);
        dir_.Write("scenes/FreeRide.json", R"({"objects": []})");
        dir_.Write("scenes/Menu.json", R"({"objects": []})");
        Assets::SetResourcesDir(dir_.Path());
        t.engine().onSceneChange = [this] {
            loaded = SceneManager::LoadedSceneName();
            at = t_.engine().GetClock().realTime - since;
        };
    }
    ~SceneLoads() { Assets::SetResourcesDir(saved_); }

    // Load times count from here (set it when the sequence starts).
    double since = 0;
    std::string loaded;
    // Stays -1 until a scene has loaded, so a load that did not come shows up as a negative wait.
    double at = -1;

private:
    test::TestEngine& t_;
    test::TempDir dir_;
    std::filesystem::path saved_;
};

// ---- the two entries ----

struct Entry {
    // Works for both entry components because they use the same field names. The two texts start
    // hidden and the buttons shown, so the changes a test looks for have to come from the button.
    template <class T> T* Make() {
        auto* entry = t.Create("Entry")->AddComponent<T>();
        coins = t.Create("CoinMiktari")->AddComponent<Text>();
        panelButtons = t.Create("PanelButtons");
        loadingText = t.Create("LoadingText");
        loadingText->SetActive(false);
        waitText = t.Create("WaitText");
        waitText->SetActive(false);
        entry->CoinMiktari = coins;
        entry->PanelButtons = panelButtons;
        entry->LoadingText = loadingText;
        entry->WaitText = waitText;
        return entry;
    }

    test::TestEngine t;
    Text* coins = nullptr;
    GameObject *panelButtons = nullptr, *loadingText = nullptr, *waitText = nullptr;
};

struct EntryCase {
    const char* name;
    std::function<void(Entry&)> makeAndPress;
    const char* scene;
    std::map<std::string, int32_t> keysAfter;
};

TEST(FreeRideEntries, ThePlayButtonRunsTheTextsAndLoadsItsScene) {
    const std::map<std::string, int32_t> before = {{"CraneLevelAc", 4},
                                                   {"DemolitionShearLevelAc", 2},
                                                   {"ExcavatorLevelAc", 9},
                                                   {"ForkliftLevelAc", 20},
                                                   {"FreeRideLevelAc", 0}};
    const std::vector<EntryCase> cases = {
        {"from the level menu",
         [](Entry& e) { e.Make<FreeRideSystemLevels>()->FreeRidePlayButton(); },
         "Levels",
         {{"CraneLevelAc", 0},
          {"DemolitionShearLevelAc", 0},
          {"ExcavatorLevelAc", 0},
          {"ForkliftLevelAc", 0},
          {"FreeRideLevelAc", 100}}},
        {"its own scene", [](Entry& e) { e.Make<FreeRideSystemScene>()->FreeRidePlayButton(); }, "FreeRide",
         before},
    };
    for (const EntryCase& c : cases) {
        SCOPED_TRACE(c.name);
        Entry e;
        SceneLoads loads(e.t);
        for (const auto& [key, value] : before) {
            e.t.store().Set(key, value);
        }
        // No frame is run between this line and FirstTimes, so the load time and the text times
        // count from the same moment.
        loads.since = e.t.engine().GetClock().realTime;
        c.makeAndPress(e);
        // Read before a frame is run: the level-menu entry has to write at the press itself,
        // setting the four line levels to 0 and FreeRideLevelAc to 100, while the other entry
        // leaves these keys as they were.
        for (const auto& [key, value] : c.keysAfter) {
            EXPECT_EQ(e.t.store().Get(key), value) << key;
        }
        EXPECT_FALSE(e.panelButtons->ActiveSelf());
        EXPECT_TRUE(e.loadingText->ActiveSelf());
        // The steps add up to 2.64 + 0.35 + 0.21 = 3.20 s, so 3.5 s of watching covers the load
        // too.
        std::vector<double> at = test::FirstTimes(
            e.t, {[&] { return !e.loadingText->ActiveSelf(); }, [&] { return e.waitText->ActiveSelf(); }},
            3.5);
        EXPECT_TRUE(test::WaitedFor(at[0], 2.64));
        EXPECT_TRUE(test::WaitedFor(at[1] - at[0], 0.35));
        EXPECT_EQ(loads.loaded, c.scene);
        EXPECT_TRUE(test::WaitedFor(loads.at - at[1], 0.21));
    }
}

TEST(FreeRideEntries, StartShowsTheCoins) {
    for (int32_t coins : {0, 1234, -5}) {
        Entry levels;
        levels.t.store().Set("Coins", coins);
        levels.Make<FreeRideSystemLevels>();
        Entry scene;
        scene.t.store().Set("Coins", coins);
        scene.Make<FreeRideSystemScene>();
        levels.t.Frames(1);
        scene.t.Frames(1);
        EXPECT_EQ(levels.coins->GetText(), std::to_string(coins));
        EXPECT_EQ(scene.coins->GetText(), std::to_string(coins));
    }
}

// ---- the free ride on its map ----

// Parked copies by driven vehicle (row) and draw (column): the other three vehicles, ascending.
constexpr int kParked[4][3] = {{0, 0, 0}, {2, 3, 4}, {1, 3, 4}, {1, 2, 4}};

struct Map {
    explicit Map(uint32_t seed = 1) : t(seed) {
        game = t.Create("FreeRideGame")->AddComponent<FreeRideGame>();
        // Slot 0 stays empty, so an index is the vehicle number in the object's name. Three
        // vehicles can be driven; a fourth exists just as a parked copy.
        for (size_t k = 1; k <= 3; ++k) {
            arac[k] = t.Create("Arac" + std::to_string(k));
            panel[k] = t.Create("FreeRideDownPanel" + std::to_string(k));
            game->Arac[k] = arac[k];
            game->FreeRideDownPanel[k] = panel[k];
        }
        // Lets the loop reach the three separate park fields by place number; there are no fields
        // for 0 and 1, hence the null entries.
        std::array<FreeRideGame::ParkedCopies*, 5> places = {nullptr, nullptr, &game->Park2Arac,
                                                             &game->Park3Arac, &game->Park4Arac};
        for (size_t place = 2; place <= 4; ++place) {
            for (size_t v = 1; v <= 4; ++v) {
                // The four copies start shown at each place, though a placing leaves one, so a
                // test can see the others being hidden.
                park[place][v] = t.Create("Park" + std::to_string(place) + "Arac" + std::to_string(v));
                (*places[place])[v] = park[place][v];
            }
        }
        carPanel = t.Create("CarPanel");
        garageMenu = t.Create("GarageMenu");
        loadingText = t.Create("GarageMenuLoadingText");
        waitText = t.Create("GarageMenuWaitText");
        waitText->SetActive(false);
        controllerText = t.Create("LoadingTextControllerButtons");
        game->CarPanel = carPanel;
        game->GarageMenu = garageMenu;
        game->GarageMenuLoadingText = loadingText;
        game->GarageMenuWaitText = waitText;
        game->LoadingTextControllerButtons = controllerText;
    }

    void Start(int32_t freeRideLevel, int32_t chosen) {
        t.store().Set("FreeRideLevelAc", freeRideLevel);
        t.store().Set("AracSecimi", chosen);
        t.Frames(1);
    }
    // The vehicles whose parked copies the place shows.
    std::vector<int> ParkedAt(size_t place) const { return Shown(park[place]); }
    std::vector<int> Driven() const { return Shown(arac); }
    std::vector<int> Panels() const { return Shown(panel); }
    // The numbers of the shown ones, ascending; slot 0 is not used.
    template <size_t N> static std::vector<int> Shown(const std::array<GameObject*, N>& objects) {
        std::vector<int> shown;
        for (size_t k = 1; k < N; ++k) {
            if (objects[k]->ActiveSelf()) {
                shown.push_back(int(k));
            }
        }
        return shown;
    }

    test::TestEngine t;
    FreeRideGame* game = nullptr;
    std::array<GameObject*, 4> arac{}, panel{};
    std::array<std::array<GameObject*, 5>, 5> park{};
    GameObject *carPanel, *garageMenu, *loadingText, *waitText, *controllerText;
};

TEST(FreeRideGame, PlacementFollowsTheTableWithTheSeededDraws) {
    std::set<std::pair<int, int>> seen; // (driven vehicle, draw)
    for (uint32_t seed = 1; seed <= 30; ++seed) {
        for (int32_t chosen = 0; chosen <= 3; ++chosen) {
            SCOPED_TRACE("seed " + std::to_string(seed) + ", stored choice " + std::to_string(chosen));
            // Upper ends are exclusive: {0, 3} draws a table column 0 to 2 and {1, 4} a vehicle 1
            // to 3. The vehicle draw goes in front because the game makes it first, and just when
            // no choice is stored; a wrong order would shift the three place draws.
            std::vector<std::pair<int, int>> ranges = {{0, 3}, {0, 3}, {0, 3}};
            if (chosen == 0) {
                ranges.insert(ranges.begin(), {1, 4});
            }
            // Worked out before the map exists, so that the map's own seeding comes last and its
            // frame starts at the first draw.
            std::vector<int> draws = test::FirstDraws(seed, ranges);
            const int driven = chosen == 0 ? draws.front() : chosen;
            const std::vector<int> placeDraws(draws.end() - 3, draws.end());

            Map map(seed);
            map.Start(100, chosen);
            EXPECT_EQ(map.Driven(), std::vector<int>{driven});
            EXPECT_EQ(map.Panels(), std::vector<int>{driven});
            EXPECT_FALSE(map.carPanel->ActiveSelf());
            EXPECT_FALSE(map.garageMenu->ActiveSelf());
            if (chosen == 0) {
                EXPECT_EQ(map.game->aracsec, driven);
            }
            const std::array<int32_t, 3> fields = {map.game->park2aracsec, map.game->park3aracsec,
                                                   map.game->park4aracsec};
            for (size_t place = 2; place <= 4; ++place) {
                const int r = placeDraws[place - 2];
                EXPECT_EQ(fields[place - 2], r) << "place " << place;
                // For driven vehicle 2 the table gives copy 1 at draw 0 and copy 3 at draw 1; the
                // driven vehicle does not appear in its own row. Two places may show the same
                // copy, since each has its own draw.
                EXPECT_EQ(map.ParkedAt(place), std::vector<int>{kParked[driven][r]}) << "place " << place;
                seen.insert({driven, r});
            }
            EXPECT_EQ(map.t.store().Get("AracSecimi"), 0);
            // The keys set by Start are unsaved at first. Using up a stored choice saves the store
            // and clears that state; with 0 there is no choice to reset, so they stay pending.
            EXPECT_EQ(map.t.store().HasPendingChanges(), chosen == 0) << "a used choice is saved";
        }
    }
    EXPECT_EQ(seen.size(), 9u) << "every row and column of the table was exercised";
}

TEST(FreeRideGame, AChoiceOutsideOneToThreePlacesNothingDrawsNothingAndIsReset) {
    // 4 exists as a parked copy but cannot be driven, 7 is no vehicle at all, and -1 shows that a
    // non-zero choice is not enough to be valid.
    for (int32_t chosen : {4, 7, -1}) {
        SCOPED_TRACE(chosen);
        const int firstDraw = test::FirstDraws(5, {{0, 1000}}).front();
        Map map(5);
        map.Start(100, chosen);
        EXPECT_TRUE(map.Driven().empty());
        EXPECT_TRUE(map.Panels().empty());
        for (size_t place = 2; place <= 4; ++place) {
            EXPECT_EQ(map.ParkedAt(place), (std::vector<int>{1, 2, 3, 4})) << "the scene's state stays";
        }
        EXPECT_EQ(map.t.store().Get("AracSecimi"), 0);
        EXPECT_FALSE(map.t.store().HasPendingChanges());
        // The generator still gives the first value of seed 5, so the frame took nothing from it.
        EXPECT_EQ(RandomRange::Int(0, 1000), firstDraw) << "no draw was made";
    }
}

TEST(FreeRideGame, OutsideTheFreeRideEverythingStaysHiddenAndTheChoiceWaits) {
    const int firstDraw = test::FirstDraws(3, {{0, 1000}}).front();
    Map map(3);
    map.Start(0, 2);
    EXPECT_TRUE(map.Driven().empty());
    EXPECT_TRUE(map.Panels().empty());
    EXPECT_FALSE(map.carPanel->ActiveSelf());
    EXPECT_FALSE(map.garageMenu->ActiveSelf());
    // The choice is kept here, unlike in the free ride, where the first frame resets it to 0.
    EXPECT_EQ(map.t.store().Get("AracSecimi"), 2);
    EXPECT_EQ(RandomRange::Int(0, 1000), firstDraw);
}

TEST(FreeRideGame, TheGarageTriggerAndButtonOpenTheMenuAfterTheTexts) {
    for (bool byTrigger : {true, false}) {
        SCOPED_TRACE(byTrigger ? "driving into the garage" : "the garage button");
        Map map;
        map.Start(100, 1);
        // Starting the free ride hid this panel, so it is shown again to see the garage entry hide
        // it.
        map.carPanel->SetActive(true);
        if (byTrigger) {
            map.game->OnTriggerEnter(test::TaggedCollider(map.t, "Garaj", "truck"));
        } else {
            map.game->GarageMenuButtonClick();
        }
        EXPECT_FALSE(map.carPanel->ActiveSelf());
        EXPECT_TRUE(map.Panels().empty());
        std::vector<double> at = test::FirstTimes(
            map.t,
            {[&] { return !map.controllerText->ActiveSelf(); }, [&] { return map.garageMenu->ActiveSelf(); }},
            3.5);
        EXPECT_TRUE(test::WaitedFor(at[0], 2.64));
        EXPECT_TRUE(test::WaitedFor(at[1] - at[0], 0.35));
    }
}

TEST(FreeRideGame, OtherTagsDoNotOpenTheGarage) {
    Map map;
    map.Start(100, 1);
    for (const char* tag : {"garaj", "Garage", "Untagged", "kargo"}) {
        map.game->OnTriggerEnter(test::TaggedCollider(map.t, tag));
    }
    EXPECT_EQ(map.t.engine().RunningSequenceCount(), 0u);
    // Longer than the 2.64 + 0.35 s the garage takes to open, so a late opening would be noticed
    // as well.
    map.t.RunFor(3.5);
    EXPECT_FALSE(map.garageMenu->ActiveSelf());
}

TEST(FreeRideGame, EachGarageEntryRunsItsOwnSequence) {
    Map map;
    map.Start(100, 1);
    map.game->OnTriggerEnter(test::TaggedCollider(map.t, "Garaj"));
    // The first sequence opens the menu at 2.99 s, the second at 0.5 + 2.99 = 3.49 s. The check at
    // 3.1 s falls between them, and the one at 3.6 s after both.
    map.t.RunFor(0.5);
    map.game->OnTriggerEnter(test::TaggedCollider(map.t, "Garaj"));
    EXPECT_EQ(map.t.engine().RunningSequenceCount(), 2u);
    map.t.RunFor(2.6);
    ASSERT_TRUE(map.garageMenu->ActiveSelf()) << "shown by the first";
    map.garageMenu->SetActive(false);
    map.t.RunFor(0.5);
    EXPECT_TRUE(map.garageMenu->ActiveSelf()) << "shown again by the second";
}

TEST(FreeRideGame, ChoosingAVehicleReloadsLevelsWhichPlacesIt) {
    // The three parked copies at place 2 are those the table allows when vehicle 2 is driven. The
    // ids differ from the names Map uses, so a later lookup by name finds objects of the reloaded
    // scene.
    const char* levels = R"({"objects": [
      {"id": "game", "components": [{"type": "FreeRideGame",
        "Arac1": "@a1", "Arac2": "@a2", "Arac3": "@a3",
        "FreeRideDownPanel1": "@p1", "FreeRideDownPanel2": "@p2", "FreeRideDownPanel3": "@p3",
        "Park2Arac1": "@c21", "Park2Arac3": "@c23", "Park2Arac4": "@c24"}]},
      {"id": "a1"}, {"id": "a2"}, {"id": "a3"}, {"id": "p1"}, {"id": "p2"}, {"id": "p3"},
      {"id": "c21"}, {"id": "c23"}, {"id": "c24"}
    ]})";
    Map map;
    SceneLoads loads(map.t, levels);
    map.Start(100, 1);
    loads.since = map.t.engine().GetClock().realTime;
    map.game->FreeRideArac2();
    // Stored at the press, as it has to outlast the scene load; the new scene's first frame uses
    // it and resets it to 0.
    EXPECT_EQ(map.t.store().Get("AracSecimi"), 2);
    std::vector<double> at = test::FirstTimes(
        map.t, {[&] { return !map.loadingText->ActiveSelf(); }, [&] { return map.waitText->ActiveSelf(); }},
        3.5);
    EXPECT_TRUE(test::WaitedFor(at[0], 2.64));
    EXPECT_TRUE(test::WaitedFor(at[1] - at[0], 0.35));
    ASSERT_EQ(loads.loaded, "Levels");
    EXPECT_TRUE(test::WaitedFor(loads.at - at[1], 0.17));

    map.t.Frames(1);
    auto shown = [](const char* name) { return GameObject::Find(name) != nullptr; };
    EXPECT_TRUE(shown("a2") && shown("p2"));
    EXPECT_FALSE(shown("a1") || shown("a3") || shown("p1") || shown("p3"));
    EXPECT_EQ(int(shown("c21")) + int(shown("c23")) + int(shown("c24")), 1) << "one parked copy at place 2";
    EXPECT_EQ(map.t.store().Get("AracSecimi"), 0);
    EXPECT_EQ(map.t.store().Get("FreeRideLevelAc"), 100);
}

TEST(FreeRideGame, TheHomeButtonLeavesForTheMenu) {
    Map map;
    SceneLoads loads(map.t);
    test::LogLines log;
    map.Start(100, 1);
    map.game->FreeRideGarajMenuHomeButton();
    EXPECT_EQ(log.Count("Close Free Ride"), 1);
    // No texts are waited for here: one frame is enough to leave, and FreeRideLevelAc keeps its
    // 100.
    map.t.Frames(1);
    EXPECT_EQ(loads.loaded, "Menu");
    EXPECT_EQ(map.t.store().Get("FreeRideLevelAc"), 100);
}

// The flat surfaces a machine drives over in the free ride (ground, roads, their lines, slabs): no
// two of them overlap at one height, where they would flicker in stripes. A surface is a thin box
// lying flat; its height is its top.
std::vector<std::string> SurfacesSharingAHeight() {
    struct Surface {
        std::string name;
        float x0, z0, x1, z1, top;
    };
    std::vector<Surface> surfaces;
    for (const Scene* scene : {Engine::Current().LoadedScene(), &Engine::Current().PersistentScene()}) {
        for (const auto& o : scene->Objects()) {
            const MeshRenderer* mesh = o->GetComponent<MeshRenderer>();
            if (!o->ActiveInHierarchy() || !mesh || mesh->mesh != MeshShape::Box) {
                continue;
            }
            const Transform* t = o->GetTransform();
            const Vector3 s = Vector3::Scale(mesh->size, t->LossyScale());
            const Vector3 up = t->Rotation() * Vector3::Up();
            // Skips boxes thicker than 0.2 m, covering less than 1 square metre, or tilted by more
            // than about 2.6 degrees, so walls, small parts and ramps are not compared.
            if (s.y > 0.2f || s.x * s.z < 1 || up.y < 0.999f) {
                continue;
            }
            const Vector3 c = t->TransformPoint(mesh->center);
            const Vector3 right = t->Rotation() * Vector3::Right();
            // Boxes are taken to lie along x or z, so a quarter turn just swaps the half sizes:
            // one of 10 by 2 turned by 90 degrees reaches 1 in x and 5 in z from its centre.
            const bool turned = std::fabs(right.x) < 0.5f; // lying along z
            const float hx = (turned ? s.z : s.x) / 2, hz = (turned ? s.x : s.z) / 2;
            surfaces.push_back({o->Name(), c.x - hx, c.z - hz, c.x + hx, c.z + hz, c.y + s.y / 2});
        }
    }
    std::vector<std::string> problems;
    for (size_t i = 0; i < surfaces.size(); ++i) {
        for (size_t k = i + 1; k < surfaces.size(); ++k) {
            const Surface& a = surfaces[i];
            const Surface& b = surfaces[k];
            // The overlap is the smaller end minus the larger start: 0 to 4 against 3 to 8 gives
            // 1, and surfaces side by side give 0 or less. The 1 cm limit lets edges meet, and
            // tops 5 mm or more apart count as different heights.
            const float overlapX = std::min(a.x1, b.x1) - std::max(a.x0, b.x0);
            const float overlapZ = std::min(a.z1, b.z1) - std::max(a.z0, b.z0);
            if (overlapX > 0.01f && overlapZ > 0.01f && std::fabs(a.top - b.top) < 0.005f) {
                problems.push_back(a.name + " and " + b.name + " at " + std::to_string(a.top) + " m");
            }
        }
    }
    return problems;
}

TEST(FreeRideMap, HasOneSurfaceAtEachHeightWhereverItIsDriven) {
    for (const char* scene : {"Levels", "FreeRide"}) {
        SCOPED_TRACE(scene);
        test::TestEngine t;
        t.store().Set("FreeRideLevelAc", 100);
        t.store().Set("AracSecimi", 2);
        std::string error;
        ASSERT_TRUE(t.engine().LoadSceneNow(scene, &error)) << error;
        t.Frames(2);
        // Guards the check below, which a scene without its map could pass for want of surfaces to
        // compare.
        ASSERT_NE(t.engine().FindShown("GarageTrigger"), nullptr) << "the map is not shown";
        EXPECT_EQ(SurfacesSharingAHeight(), std::vector<std::string>{});
    }
}

} // namespace
} // namespace kivrana
