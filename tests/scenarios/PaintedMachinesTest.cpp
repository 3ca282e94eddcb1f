// The colour chosen in the shop on the machines themselves: each line's level, the free ride's
// drivable and parked vehicles, and a later run on the same data folder. Painted parts take the
// paint; steel and tyres keep their own material.

#include "levels/LevelChecks.h"
#include "missions/FreeRideGame.h"
#include "platform/core/Assets.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "support/RunGame.h"
#include "support/TempDir.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <tuple>

namespace kivrana::test {
namespace {

struct PaintLine {
    const char* name;    // the line's key prefix
    const char* machine; // root of its machine
    const char* painted; // a part in the line's colour
    const char* steel;   // a steel part, and its material
    const char* steelMaterial;
    const char* tyre;
    const char* rubberMaterial;
    Color own; // colour 1
};
const PaintLine kLines[] = {
    {"Crane", "CraneTruck", "Cab", "arrowFor1", "materials/crane/steel.json", "WheelFLModel",
     "materials/crane/rubber.json", Color::FromBytes(245, 190, 30)},
    {"Excavator", "Backhoe", "Chassis", "Dipper", "materials/backhoe/steel.json", "WheelModelFL",
     "materials/backhoe/rubber.json", Color::FromBytes(235, 120, 25)},
    {"Forklift", "Forklift", "Chassis", "MastRailL", "materials/backhoe/steel.json", "WheelModelFL",
     "materials/backhoe/rubber.json", Color::FromBytes(205, 50, 40)},
    {"DemolitionShear", "Demolition", "Upper", "Turntable", "materials/backhoe/steel.json", "WheelModelFL",
     "materials/backhoe/rubber.json", Color::FromBytes(80, 100, 125)},
};
enum { kCrane, kExcavator, kForklift, kShear };

Color Paint(const PaintLine& line, int colour) {
    switch (colour) {
    case 2:
        return Color::FromBytes(235, 235, 230);
    case 3:
        return Color::FromBytes(200, 40, 35);
    case 4:
        return Color::FromBytes(40, 90, 190);
    case 5:
        return Color::FromBytes(40, 150, 70);
    case 6:
        return Color::FromBytes(35, 35, 38);
    default:
        return line.own;
    }
}

Color MaterialColour(const std::string& path) {
    std::string error;
    auto material = std::static_pointer_cast<Material>(Assets::Load(typeid(Material), path, &error));
    EXPECT_TRUE(material) << error;
    return material ? material->color : Color();
}

GameObject* Under(GameObject* root, const std::string& name) {
    GameObject* found = nullptr;
    if (root) {
        Walk(root, [&](GameObject* o) { found = found ? found : (o->Name() == name ? o : nullptr); });
    }
    return found;
}

// The colour a part is drawn in, or a note that says why there is none.
::testing::AssertionResult Drawn(GameObject* root, const std::string& part, const Color& expected) {
    GameObject* o = Under(root, part);
    MeshRenderer* r = o ? o->GetComponent<MeshRenderer>() : nullptr;
    if (!r) {
        return ::testing::AssertionFailure() << "no drawn part " << part;
    }
    const Color c = r->DrawMaterial(0).color;
    const float tolerance = 0.5f / 255;
    if (std::abs(c.r - expected.r) > tolerance || std::abs(c.g - expected.g) > tolerance ||
        std::abs(c.b - expected.b) > tolerance) {
        return ::testing::AssertionFailure()
               << part << " is drawn in " << c.r * 255 << ", " << c.g * 255 << ", " << c.b * 255
               << " instead of " << expected.r * 255 << ", " << expected.g * 255 << ", " << expected.b * 255;
    }
    return ::testing::AssertionSuccess();
}

void ExpectPainted(GameObject* machine, const PaintLine& line, int colour) {
    ASSERT_NE(machine, nullptr) << line.name;
    EXPECT_TRUE(Drawn(machine, line.painted, Paint(line, colour))) << line.name << " colour " << colour;
    EXPECT_TRUE(Drawn(machine, line.steel, MaterialColour(line.steelMaterial))) << line.name;
    EXPECT_TRUE(Drawn(machine, line.tyre, MaterialColour(line.rubberMaterial))) << line.name;
}

// Chooses a bought colour for a line, as the shop leaves it.
void Choose(PrefsStore& store, const PaintLine& line, int colour) {
    store.Set(std::string(line.name) + "Color", colour);
    store.Set(std::string(line.name) + "Color" + std::to_string(colour) + "Open", 1);
}

// Opens level 1 of the line (and of no other) in "Levels" and returns its machine.
GameObject* LevelOneMachine(TestEngine& t, const PaintLine& line) {
    for (const PaintLine& l : kLines) {
        t.store().Set(std::string(l.name) + "LevelAc", &l == &line ? 1 : 0);
    }
    std::string error;
    EXPECT_TRUE(t.engine().LoadSceneNow("Levels", &error)) << error;
    t.Frames(3);
    return Under(t.engine().FindShown(std::string(line.name) + "Level1"), line.machine);
}

class PaintedLevel : public ::testing::TestWithParam<std::tuple<int, int>> {};

TEST_P(PaintedLevel, TheLevelsMachineWearsTheChosenColourOnItsPaintedPartsOnly) {
    const auto [which, colour] = GetParam();
    const PaintLine& line = kLines[which];
    TestEngine t;
    Choose(t.store(), line, colour);
    ExpectPainted(LevelOneMachine(t, line), line, colour);
}

INSTANTIATE_TEST_SUITE_P(LinesTimesColours, PaintedLevel,
                         ::testing::Combine(::testing::Values(kCrane, kExcavator, kForklift, kShear),
                                            ::testing::Range(1, 7)),
                         [](const ::testing::TestParamInfo<std::tuple<int, int>>& p) {
                             return std::string(kLines[std::get<0>(p.param)].name) + "Colour" +
                                    std::to_string(std::get<1>(p.param));
                         });

// Free-ride vehicles 1..4 are the forklift, the backhoe, the demolition machine and the crane truck.
constexpr int kVehicleLine[] = {0, kForklift, kExcavator, kShear, kCrane};

// The drivable vehicle chosen in the garage, and every parked copy once it is shown, wear the
// colour of their line; each case gives the four lines other colours.
class PaintedFreeRide : public ::testing::TestWithParam<int> {};

TEST_P(PaintedFreeRide, DrivenAndParkedVehiclesWearTheirLinesColour) {
    const int driven = GetParam();
    int colours[4];
    for (int l = 0; l < 4; ++l) {
        colours[l] = (l + 2 * driven) % 6 + 1;
    }
    TestEngine t;
    for (int l = 0; l < 4; ++l) {
        Choose(t.store(), kLines[l], colours[l]);
    }
    t.store().Set("FreeRideLevelAc", 100);
    t.store().Set("AracSecimi", driven);
    std::string error;
    ASSERT_TRUE(t.engine().LoadSceneNow("Levels", &error)) << error;
    t.Frames(3);
    GameObject* game = t.engine().FindShown("FreeRideGame");
    ASSERT_NE(game, nullptr);
    FreeRideGame* free = game->GetComponent<FreeRideGame>();
    const int l = kVehicleLine[driven];
    ExpectPainted(Under(free->Arac[size_t(driven)].Get(), kLines[l].machine), kLines[l], colours[l]);

    // The draw shows some copies; show the others too, so that each starts as a shown one does.
    for (const FreeRideGame::ParkedCopies* place : {&free->Park2Arac, &free->Park3Arac, &free->Park4Arac}) {
        for (int v = 1; v <= 4; ++v) {
            (*place)[size_t(v)]->SetActive(true);
        }
    }
    t.Frames(2);
    for (const FreeRideGame::ParkedCopies* place : {&free->Park2Arac, &free->Park3Arac, &free->Park4Arac}) {
        for (int v = 1; v <= 4; ++v) {
            GameObject* copy = (*place)[size_t(v)].Get();
            SCOPED_TRACE(copy->Name());
            ExpectPainted(copy, kLines[kVehicleLine[v]], colours[kVehicleLine[v]]);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EachDrivableVehicle, PaintedFreeRide, ::testing::Range(1, 4),
                         [](const ::testing::TestParamInfo<int>& p) {
                             return "Vehicle" + std::to_string(p.param);
                         });

// A colour bought in the menu's shop by a run of the game shows on the machine in a later run on
// the same data folder.
TEST(PaintAfterRestart, ColoursBoughtInTheShopShowInTheNextRunsLevels) {
    TempDir dir;
    const std::string script = (dir / "shop.json").string();
    std::ofstream(script)
        << R"({"events": [{"t": 0.3, "click": "CranePreviewButton3"}, {"t": 0.5, "click": "CraneRenk3"},
        {"t": 0.6, "click": "BuyButton"},
        {"t": 0.8, "click": "ExcavatorPreviewButton4"}, {"t": 1.0, "click": "ExcavatorRenk4"},
        {"t": 1.1, "click": "BuyButton"},
        {"t": 1.3, "click": "ForkliftPreviewButton6"}, {"t": 1.5, "click": "ForkliftRenk6"},
        {"t": 1.6, "click": "BuyButton"},
        {"t": 1.8, "click": "DemolitionShearPreviewButton2"}, {"t": 2.0, "click": "DemolitionShearRenk2"},
        {"t": 2.1, "click": "BuyButton"}]})";
    RunResult shop =
        RunKivrana("--headless --scene Menu --frames 180 --dump-prefs --set Coins=5000 --data-dir " +
                       dir.Path().string() + " --input " + script,
                   (dir / "err.txt").string());
    ASSERT_EQ(shop.status, 0) << shop.err;
    EXPECT_NE(shop.out.find("\nCoins=4000\n"), std::string::npos) << shop.out;

    const int bought[] = {3, 4, 6, 2};
    for (int l = 0; l < 4; ++l) {
        std::string error;
        std::unique_ptr<PrefsStore> store = PrefsStore::Open(dir / "prefs.sqlite3", &error);
        ASSERT_TRUE(store) << error;
        TestEngine t(std::move(store));
        EXPECT_EQ(t.store().Get(std::string(kLines[l].name) + "Color"), bought[l]);
        ExpectPainted(LevelOneMachine(t, kLines[l]), kLines[l], bought[l]);
    }
}

} // namespace
} // namespace kivrana::test
