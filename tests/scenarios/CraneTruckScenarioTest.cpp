// The crane truck on its test scene with real physics: jacks down, hook out, a crate moved.

#include "cameras/KeyController.h"
#include "crane/CraneController.h"
#include "crane/ONOFFTruckCrane.h"
#include "crane/Props.h"
#include "platform/canvas/Button.h"
#include "platform/canvas/HoldButton.h"
#include "platform/core/Assets.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/ConfigurableJoint.h"
#include "platform/physics/FixedJoint.h"
#include "platform/physics/PhysicsModule.h"
#include "platform/physics/Rigidbody.h"
#include "shell/PrefsKeys.h"
#include "support/LinkedResources.h"
#include "support/TestEngine.h"
#include "trucks/Trailer.h"
#include "ui/SwitchLamp.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <initializer_list>
#include <ostream>
#include <random>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace kivrana::test {
namespace {

namespace fs = std::filesystem;

// The game's resources with the test scene added, in a folder of its own.
class SceneFolder {
public:
    SceneFolder() {
        dir_ = fs::temp_directory_path() / ("kivrana_crane_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        LinkResources(dir_);
        fs::copy_file(fs::path(KIVRANA_TESTS_DIR) / "resources/crane/CraneTruckTest.json",
                      dir_ / "scenes/CraneTruckTest.json");
    }
    ~SceneFolder() { fs::remove_all(dir_); }
    const fs::path& Dir() const { return dir_; }

private:
    fs::path dir_;
};

class CraneTruckScenario : public ::testing::Test {
protected:
    void SetUp() override {
        t.engine().AddModule(std::make_unique<PhysicsModule>());
        Assets::SetResourcesDir(folder.Dir());
        t.store().Set(kControlLayoutKey, 1); // every hold button, pressed by name
        std::string error;
        ASSERT_TRUE(t.engine().LoadSceneNow("CraneTruckTest", &error)) << error;
        crane = GameObject::Find("CraneTruck")->GetComponent<CraneController>();
        switches = GameObject::Find("Switches")->GetComponent<ONOFFTruckCrane>();
        cargo = GameObject::Find("Crate");
        props = cargo->GetComponent<Props>();
        ASSERT_TRUE(crane && switches && props);
    }
    void TearDown() override { Assets::SetResourcesDir(KIVRANA_RESOURCES_DIR); }

    void Keys(std::initializer_list<KeyCode> keys, bool held) {
        for (KeyCode k : keys) {
            t.engine().GetInput().SetKeyState(k, held);
        }
    }
    // Holds the keys for the given seconds, then lets them go.
    void HoldKeys(std::initializer_list<KeyCode> keys, double seconds) {
        Keys(keys, true);
        t.RunFor(seconds);
        Keys(keys, false);
        t.Frames(2);
    }
    void Tap(KeyCode k) { HoldKeys({k}, 0.05); }
    // The crane's engine started, and its work switched on by key once the engine runs.
    void StartCraneWork() {
        switches->StartCrane();
        t.RunFor(0.6);
        Tap(KeyCode::O);
    }
    Vector3 HookPos() const { return crane->stow.hook->GetTransform()->Position(); }
    Vector3 CargoPos() const { return cargo->GetTransform()->Position(); }
    float TruckUp() const { return crane->GetTransform()->Up().y; }

    SceneFolder folder;
    TestEngine t;
    CraneController* crane = nullptr;
    ONOFFTruckCrane* switches = nullptr;
    GameObject* cargo = nullptr;
    Props* props = nullptr;
};

TEST_F(CraneTruckScenario, LiftsACrateAndSetsItDownElsewhere) {
    t.RunFor(1.0);
    const Vector3 start = CargoPos();
    const float truckHeight = crane->GetTransform()->Position().y;
    StartCraneWork();
    ASSERT_TRUE(crane->WorkOn());
    crane->Press(CraneController::kBeamsOut);
    t.RunFor(2.6);
    crane->Release(CraneController::kBeamsOut);
    crane->Press(CraneController::kJacksOut);
    t.RunFor(1.6);
    crane->Release(CraneController::kJacksOut);
    t.RunFor(0.5);
    EXPECT_GT(crane->GetTransform()->Position().y, truckHeight + 0.3f); // standing on its jacks

    Tap(KeyCode::K);
    ASSERT_FALSE(crane->HookStowed());
    HoldKeys({KeyCode::E}, 7.5);                       // slew a quarter turn to the right
    HoldKeys({KeyCode::R}, 2.5);                       // boom up
    HoldKeys({KeyCode::LeftControl, KeyCode::Z}, 3.0); // hook down onto the crate
    ASSERT_TRUE(props->onKey);
    Tap(KeyCode::B);
    ASSERT_FALSE(props->cargoCapture_Bool);
    ASSERT_NE(cargo->GetComponent<FixedJoint>(), nullptr);

    HoldKeys({KeyCode::LeftControl, KeyCode::X}, 2.0);
    EXPECT_GT(CargoPos().y, start.y + 2.0f);
    HoldKeys({KeyCode::Q}, 5.0); // slew back 60 degrees with the crate
    t.RunFor(2.0);
    HoldKeys({KeyCode::LeftControl, KeyCode::Z}, 2.5);
    t.RunFor(1.0);
    ASSERT_TRUE(props->onKey);
    Tap(KeyCode::B);
    EXPECT_TRUE(props->cargoCapture_Bool);
    HoldKeys({KeyCode::LeftControl, KeyCode::X}, 2.0);
    t.RunFor(2.0);

    const Vector3 end = CargoPos();
    EXPECT_EQ(cargo->GetComponent<FixedJoint>(), nullptr);
    EXPECT_NEAR(end.y, start.y, 0.05f); // resting on the ground
    EXPECT_GE(Vector3::Distance({end.x, 0, end.z}, {start.x, 0, start.z}), 5.0f);
    EXPECT_GT(TruckUp(), 0.99f);
    EXPECT_TRUE(std::isfinite(HookPos().x) && std::isfinite(HookPos().y) && std::isfinite(HookPos().z));
}

TEST_F(CraneTruckScenario, HookOutAndHomeThenDriveAway) {
    t.RunFor(0.5);
    StartCraneWork();
    Tap(KeyCode::K);
    ASSERT_FALSE(crane->HookStowed());
    HoldKeys({KeyCode::LeftControl, KeyCode::Z}, 0.2);
    t.RunFor(0.5);
    EXPECT_LT(HookPos().y, crane->stow.onHookPoint->Position().y - 0.2f); // hanging lower on its cable
    Tap(KeyCode::O);
    EXPECT_TRUE(crane->WorkOn()); // crane work stays on while the hook is out
    Tap(KeyCode::K);
    t.Frames(2);
    EXPECT_TRUE(crane->HookStowed());
    EXPECT_TRUE(switches->HookIsOnCrane());
    EXPECT_LT(Vector3::Distance(HookPos(), crane->stow.onHookPoint->Position()), 0.05f);
    Tap(KeyCode::O);
    ASSERT_FALSE(crane->WorkOn());
    const float z = crane->GetTransform()->Position().z;
    t.engine().GetInput().SetAxisSource("script", "Vertical", 1);
    t.RunFor(3.0);
    EXPECT_GT(crane->GetTransform()->Position().z, z + 3.0f);
    EXPECT_GT(TruckUp(), 0.99f);
}

TEST_F(CraneTruckScenario, TruckBacksOntoTheTrailerCouplesAndPullsIt) {
    auto* trailer = GameObject::Find("Trailer")->GetComponent<Trailer>();
    GameObject* truck = GameObject::Find("DumpTruck");
    t.RunFor(0.5);
    switches->StartTruck();
    t.RunFor(0.6);
    Tap(KeyCode::J); // too far apart: nothing
    EXPECT_TRUE(trailer->key_joinTrailer_Bool);
    t.engine().GetInput().SetAxisSource("script", "Vertical", -0.15f);
    for (int i = 0; i < 600 && !trailer->onKey; ++i) {
        t.Frames(1);
    }
    t.engine().GetInput().SetAxisSource("script", "Vertical", 0);
    ASSERT_TRUE(trailer->onKey) << trailer->dist;
    Tap(KeyCode::J);
    ASSERT_FALSE(trailer->key_joinTrailer_Bool);
    const float trailerZ = trailer->GetTransform()->Position().z;
    t.engine().GetInput().SetAxisSource("script", "Vertical", 1);
    t.RunFor(3.0);
    t.engine().GetInput().SetAxisSource("script", "Vertical", 0);
    EXPECT_GT(trailer->GetTransform()->Position().z, trailerZ + 2.0f); // uncoupled it stays put
    EXPECT_LT(trailer->dist, 0.3f);
    EXPECT_GT(truck->GetTransform()->Up().y, 0.99f);
}

// The on-screen Hook switch frees the hook as the key does: the hook keys work at once, and the
// key then stows it rather than freeing it a second time.
TEST_F(CraneTruckScenario, TheHookSwitchFreesTheHookForTheKeysAndTheKeyStowsIt) {
    t.RunFor(0.5);
    StartCraneWork();
    auto* hookSwitch = GameObject::Find("Hook")->GetComponent<SwitchLamp>();
    ASSERT_NE(hookSwitch, nullptr);
    hookSwitch->Toggle();
    t.Frames(1);
    ASSERT_EQ(crane->stow.hook->GetComponents<ConfigurableJoint>().size(), 1u);
    EXPECT_FALSE(crane->HookStowed());
    HoldKeys({KeyCode::LeftControl, KeyCode::Z}, 0.2);
    t.RunFor(0.5);
    EXPECT_LT(HookPos().y, crane->stow.onHookPoint->Position().y - 0.2f); // the hook key lowered it
    Tap(KeyCode::K);
    t.Frames(2);
    EXPECT_TRUE(crane->HookStowed());
    EXPECT_TRUE(crane->stow.hook->GetComponents<ConfigurableJoint>().empty());
    EXPECT_LT(Vector3::Distance(HookPos(), crane->stow.onHookPoint->Position()), 0.05f);
    hookSwitch->Toggle(); // and the switch frees it again
    t.Frames(1);
    EXPECT_EQ(crane->stow.hook->GetComponents<ConfigurableJoint>().size(), 1u);
    EXPECT_TRUE(crane->BoomFree());
}

// The hook released by key, swung out beside the truck and lowered a little, then left hanging
// still: Bullet puts it to sleep.
TEST_F(CraneTruckScenario, HookHungStillLowersAndHoistsAtOnce) {
    t.RunFor(0.5);
    StartCraneWork();
    Tap(KeyCode::K);
    ASSERT_FALSE(crane->HookStowed());
    HoldKeys({KeyCode::E}, 7.5);
    HoldKeys({KeyCode::LeftControl, KeyCode::Z}, 0.5);
    for (KeyCode key : {KeyCode::Z, KeyCode::X}) {
        SCOPED_TRACE(key == KeyCode::Z ? "lowering" : "hoisting");
        auto* hookBody = crane->stow.hook->GetComponent<Rigidbody>();
        for (int i = 0; i < 600 && !hookBody->IsSleeping(); ++i) {
            t.Frames(1); // it swings out after the slew
        }
        t.RunFor(4.0);
        ASSERT_TRUE(hookBody->IsSleeping());
        float before = HookPos().y;
        HoldKeys({KeyCode::LeftControl, key}, 1.0);
        t.RunFor(0.5);
        EXPECT_GT(std::fabs(HookPos().y - before), 1.2f); // 1.5 m at the crane's cable speed
    }
}

// One machine of the set and the engine button that starts it.
struct Machine {
    const char* name;
    void (*startStop)(ONOFFTruckCrane&);
};

void PrintTo(const Machine& m, std::ostream* out) {
    *out << m.name;
}

class CraneTruckMachine : public CraneTruckScenario, public ::testing::WithParamInterface<Machine> {
protected:
    void SetUp() override {
        CraneTruckScenario::SetUp();
        machine = GameObject::Find(GetParam().name);
        ASSERT_NE(machine, nullptr);
        body = machine->GetComponent<Rigidbody>();
        t.RunFor(1.0);
    }
    void Engine() { GetParam().startStop(*switches); }
    void Throttle(float value) { t.engine().GetInput().SetAxisSource("script", "Vertical", value); }
    Vector3 Pos() const { return machine->GetTransform()->Position(); }
    float Speed() const { return body->Velocity().Magnitude(); }
    // m from the machine's origin to the front of its chassis.
    float FrontOffset() const { return std::string(GetParam().name) == "CraneTruck" ? 5.3f : 3.9f; }

    GameObject* machine = nullptr;
    Rigidbody* body = nullptr;
};

TEST_P(CraneTruckMachine, LetGoOfTheThrottleItCoastsToRest) {
    Engine();
    t.RunFor(0.6);
    Throttle(1);
    t.RunFor(4.0);
    const float driven = Speed();
    EXPECT_GT(driven, 4.0f);
    Throttle(0);
    const Vector3 from = Pos();
    double stoppedAfter = 0;
    while (Speed() > 0.05f && stoppedAfter < 20) {
        t.Frames(1);
        stoppedAfter += 1.0 / 60;
    }
    float rolled = Vector3::Distance(Pos(), from);
    EXPECT_LT(stoppedAfter, 8.0);
    EXPECT_GT(stoppedAfter, driven / 5.0); // a heavy machine slowing, not one that hit a wall
    EXPECT_LT(rolled, 30.0f);
    t.RunFor(2.0);
    EXPECT_LT(Vector3::Distance(Pos(), from), rolled + 0.05f);
}

// Nobody drives the machine, before its engine first runs and after it is stopped: a crate that
// slides into it or lands on it must not shift it (its springs may give under the load).
TEST_P(CraneTruckMachine, ParkedItHoldsAgainstCrates) {
    struct Push {
        const char* name;
        float height, along; // m above the ground, m forward of the machine's origin
        Vector3 velocity;
    };
    const Push pushes[] = {{"sliding into the front", 0.61f, FrontOffset() + 0.9f, {0, 0, -4}},
                           {"landing on the back", 3.5f, -2.0f, {0, -1, 3}}};
    for (bool driven : {false, true}) {
        if (driven) {
            Engine();
            t.RunFor(0.6);
            Throttle(1);
            t.RunFor(2.0);
            Throttle(0);
            t.RunFor(5.0);
            Engine();
            t.RunFor(1.0);
        }
        for (const Push& push : pushes) {
            SCOPED_TRACE(std::string(driven ? "engine stopped after a drive, " : "engine never started, ") +
                         push.name);
            const Vector3 parked = Pos();
            GameObject* crate = t.Create("Crate");
            crate->GetTransform()->SetPosition({parked.x, push.height, parked.z + push.along});
            crate->AddComponent<BoxCollider>()->size = {1.2f, 1.2f, 1.2f};
            auto* rb = crate->AddComponent<Rigidbody>();
            rb->mass = 400;
            t.Frames(1);
            rb->SetVelocity(push.velocity);
            t.RunFor(3.0);
            Vector3 shift = Pos() - parked;
            EXPECT_LT(Vector3(shift.x, 0, shift.z).Magnitude(), 0.03f);
            Destroy(crate);
            t.Frames(1);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Set, CraneTruckMachine,
                         ::testing::Values(Machine{"CraneTruck", [](ONOFFTruckCrane& s) { s.StartCrane(); }},
                                           Machine{"DumpTruck", [](ONOFFTruckCrane& s) { s.StartTruck(); }}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(CraneTruckScenario, DefaultKeyLayoutBindsEveryEntry) {
    auto* keys = GameObject::Find("KeyController")->GetComponent<KeyController>();
    ASSERT_NE(keys, nullptr);
    for (const FieldInfo& field : keys->Type().fields) {
        EXPECT_NE(*static_cast<KeyCode*>(field.access(keys)), KeyCode::None) << field.name;
    }
}

// Every call of every on-screen button names a component and an operation its target has.
TEST_F(CraneTruckScenario, EveryButtonCallsAnOperationThatExists) {
    int calls = 0;
    auto check = [&](const std::vector<OperationCall>& list, const std::string& button) {
        for (const OperationCall& call : list) {
            ++calls;
            GameObject* target = call.target.Get();
            ASSERT_NE(target, nullptr) << button;
            const TypeInfo* type = TypeRegistry::Get().Find(call.component);
            ASSERT_NE(type, nullptr) << button << ": " << call.component;
            EXPECT_NE(target->GetComponent(*type), nullptr) << button << ": " << call.component;
            EXPECT_NE(type->FindOperation(call.operation), nullptr) << button << ": " << call.operation;
        }
    };
    for (const auto& object : t.engine().LoadedScene()->Objects()) {
        if (auto* hold = object->GetComponent<HoldButton>()) {
            check(hold->onPress, object->Name());
            check(hold->onRelease, object->Name());
        }
        if (auto* button = object->GetComponent<Button>()) {
            check(button->onClick, object->Name());
        }
    }
    EXPECT_GT(calls, 40);
}

// Buttons and keys in a random order, held and let go at random: nothing breaks or turns to NaN.
TEST_F(CraneTruckScenario, AnyOrderOfButtonsAndKeysKeepsEveryPoseFinite) {
    t.Frames(1); // the sticks' panels, not of this layout, are gone
    std::vector<std::pair<const std::vector<OperationCall>*, const std::vector<OperationCall>*>> controls;
    for (const auto& object : t.engine().LoadedScene()->Objects()) {
        if (auto* hold = object->GetComponent<HoldButton>()) {
            controls.emplace_back(&hold->onPress, &hold->onRelease);
        }
        if (auto* button = object->GetComponent<Button>()) {
            controls.emplace_back(&button->onClick, nullptr);
        }
    }
    auto* keys = GameObject::Find("KeyController")->GetComponent<KeyController>();
    std::vector<KeyCode> bound;
    for (const FieldInfo& field : keys->Type().fields) {
        bound.push_back(*static_cast<KeyCode*>(field.access(keys)));
    }
    std::mt19937 random(7);
    for (int step = 0; step < 400; ++step) {
        auto& [press, release] = controls[random() % controls.size()];
        InvokeAll(*press);
        KeyCode key = bound[random() % bound.size()];
        t.engine().GetInput().SetKeyState(key, true);
        t.Frames(1 + int(random() % 6));
        if (release) {
            InvokeAll(*release);
        }
        t.engine().GetInput().SetKeyState(key, random() % 4 == 0);
    }
    t.RunFor(1.0);
    for (const auto& object : t.engine().LoadedScene()->Objects()) {
        Vector3 p = object->GetTransform()->Position();
        ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) << object->Path();
        ASSERT_TRUE(object->GetTransform()->Rotation().IsFinite()) << object->Path();
    }
    EXPECT_TRUE(std::isfinite(crane->limitHook));
    EXPECT_TRUE(std::isfinite(crane->BoomAngles().x));
}

} // namespace
} // namespace kivrana::test
