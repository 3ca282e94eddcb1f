#include "guide/CargoIndicator.h"
#include "scenarios/machines/MachineScene.h"

#include <nlohmann/json.hpp>

#include <fstream>

namespace kivrana::test {
namespace {

class ForkliftScenario : public MachineScene {
protected:
    // The first level's sign "Both forks under the pallet", measured as that level measures it.
    CargoIndicator* LevelOneSign() {
        nlohmann::json level;
        std::ifstream(std::string(KIVRANA_RESOURCES_DIR) + "/levels/forklift/level01.json") >> level;
        nlohmann::json found;
        std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& j) {
            if (j.is_object() && j.value("type", "") == "CargoIndicator") {
                found = j;
            }
            if (j.is_structured()) {
                for (const auto& item : j) {
                    walk(item);
                }
            }
        };
        walk(level);
        EXPECT_FALSE(found.is_null());
        auto vec = [&](const char* key) {
            const auto& v = found.at(key);
            return Vector3{v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
        };
        GameObject* root = t.Create("Level");
        Named("Pallet")->GetTransform()->SetParent(root->GetTransform());
        GameObject* holder = t.Create("CargoIndicator", root->GetTransform());
        holder->SetActive(false);
        auto* sign = holder->AddComponent<CargoIndicator>();
        for (const char* fork : {"ForkL", "ForkR"}) {
            sign->probes.emplace_back(Named(fork)->GetTransform());
        }
        sign->cargoTag = "kargo";
        sign->centre = vec("centre");
        sign->size = vec("size");
        sign->probePoint = vec("probePoint");
        sign->boxOnCargo = found.at("boxOnCargo").get<bool>();
        holder->SetActive(true);
        return sign;
    }
};

// Forks low under the pallet's deck, tilted back, raised a metre, then driven on.
TEST_F(ForkliftScenario, LiftsAPalletOneMetreAndDrivesFiveMetresWithIt) {
    Load("ForkliftTest");
    t.RunFor(2);
    const Vector3 start = Pos("Pallet");
    Drive(0.5f, 0, 2.0);
    t.RunFor(1);
    EXPECT_NEAR(Pos("Pallet").z, start.z, 0.2f); // the forks slid in without pushing it
    PressFor("bombirgeriac", 1.5);
    PressFor("arkakaldirbuton", 2.9);
    Vector3 lifted = Pos("Pallet");
    EXPECT_GE(lifted.y - start.y, 1.0f);
    const Vector3 machineBefore = Pos("Forklift");
    Drive(0.6f, 0, 5.0);
    t.RunFor(2);
    Vector3 end = Pos("Pallet");
    EXPECT_GE(Flat(Pos("Forklift"), machineBefore), 5.0f);
    EXPECT_GE(Flat(end, lifted), 5.0f);
    EXPECT_GE(end.y - start.y, 1.0f); // still on the raised forks
    EXPECT_EQ(Named("Pallet")->Tag(), "kargo");
}

// Once the forks are under the pallet the sign stays, raised to the top or tilted back first or
// last, while the pallet rides on them.
TEST_F(ForkliftScenario, TheForksSignStaysWhileThePalletIsOnTheForks) {
    struct Move {
        const char* button;
        double seconds;
    };
    // Tilted back, then raised; tilted all the way, raised to the top; tilted a little, raised, then
    // tilted back further (to 1.2 m and to the top); and in turns.
    const std::vector<std::vector<Move>> orders = {
        {{"bombirgeriac", 1.5}, {"arkakaldirbuton", 2.9}},
        {{"bombirgeriac", 3.0}, {"arkakaldirbuton", 6.0}},
        {{"bombirgeriac", 0.5}, {"arkakaldirbuton", 3.0}, {"bombirgeriac", 2.5}},
        {{"bombirgeriac", 0.5}, {"arkakaldirbuton", 6.0}, {"bombirgeriac", 2.5}},
        {{"bombirgeriac", 1.0}, {"arkakaldirbuton", 1.0}, {"bombirgeriac", 2.0}, {"arkakaldirbuton", 4.0}},
    };
    for (size_t i = 0; i < orders.size(); ++i) {
        SCOPED_TRACE(i);
        Load("ForkliftTest");
        t.RunFor(2);
        CargoIndicator* sign = LevelOneSign();
        Drive(0.5f, 0, 2.0);
        t.RunFor(1);
        ASSERT_TRUE(sign->Shows()) << "the forks slid in under it";
        double outFor = 0;
        auto watch = [&] { outFor += sign->Shows() ? 0 : 1.0 / 60; };
        for (const Move& m : orders[i]) {
            PressFor(m.button, m.seconds, watch);
        }
        EXPECT_GT(Pos("Pallet").y, 1.0f) << "raised";
        EXPECT_DOUBLE_EQ(outFor, 0) << "seconds the sign was out";
        std::filesystem::remove(dir.Path() / "scenes" / "ForkliftTest.json");
    }
}

TEST_F(ForkliftScenario, ForksStopExactlyAtTheTopAndTheTiltAtItsBound) {
    Load("ForkliftTest");
    t.RunFor(1);
    PressFor("arkakaldirbuton", 6);
    PressFor("bombirileriac", 5);
    Transform* left = Named("ForkL")->GetTransform();
    Transform* right = Named("ForkR")->GetTransform();
    EXPECT_EQ(left->LocalPosition(), (Vector3{-0.28f, 2.0f, 0.12f}));
    EXPECT_EQ(right->LocalPosition(), (Vector3{0.28f, 2.0f, 0.12f}));
    EXPECT_NEAR(Named("Mast")->GetTransform()->LocalEulerAngles().x, 5, 1e-3f);
}

} // namespace
} // namespace kivrana::test
