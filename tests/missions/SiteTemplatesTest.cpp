/*
 * Checks that the site templates load and work once a scene file has wired them together. The
 * fixture builds a temporary resource folder from the real templates and a scene written here,
 * points the asset system at it, adds physics and loads the scene. Tests then find components by
 * object name and drop tagged bodies that fall into the triggers, so collider shapes, references
 * and overrides from the data are exercised along with the code. Each test first asserts that the
 * scene loaded.
 */
#include "missions/CargoSystem.h"
#include "missions/ElevatorSystem.h"
#include "missions/MissionTestSupport.h"
#include "missions/SandPoolSystem.h"
#include "missions/YonTabelasiControl.h"
#include "platform/canvas/Button.h"
#include "platform/core/Assets.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsModule.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "scenery/TrafficLightsEU.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace kivrana {
namespace {

const char* const kTemplates[] = {"Site/DeliveryZone", "Site/SandPool",       "Site/Lift",
                                  "Site/LiftButton",   "Site/DirectionSigns", "Site/TrafficLight",
                                  "Site/WindWheel",    "Site/MillWheel",      "Site/ChimneySmoke"};

// Names the path and the loader's own message for each template that fails, and goes on to the
// rest, so one run shows every broken template.
TEST(SiteTemplates, EveryFixtureTemplateLoads) {
    test::TestEngine t;
    for (const char* path : kTemplates) {
        std::string error;
        EXPECT_NE(t.engine().Prefabs().Get(path, &error), nullptr) << path << ": " << error;
    }
}

// A level site put together from the templates, the way level files use them.
constexpr const char* kSite = R"({"objects": [
  {"id": "ground", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [200, 1, 200]}]},
  {"id": "finish", "name": "finish", "active": false},
  {"id": "DownPanel"}, {"id": "CarPanel"},
  {"template": "Site/DeliveryZone", "id": "zone",
   "override": {".": {"components": {"CargoSystem": {"kargosayisi": 2, "finish": "@finish"}}}}},
  {"template": "Site/Lift", "id": "lift", "position": [30, 0, 0],
   "override": {"platform": {"components": {"ElevatorSystem": {
     "AsansorPasif": "@button/passive", "AsansorAktif": "@button/active"}}}}},
  {"id": "canvas", "components": [{"type": "Canvas"}], "children": [
    {"template": "Site/LiftButton", "id": "button", "position": [1180, 200, 0],
     "override": {"active": {"components": {"Button": {"onClick": [
       {"target": "@lift/platform", "component": "ElevatorSystem", "op": "AsansorAktifButon"}]}}}}}]},
  {"template": "Site/SandPool", "id": "pool", "position": [-30, 0, 0]},
  {"template": "Site/DirectionSigns", "id": "signs", "position": [0, 0, 30]},
  {"template": "Site/TrafficLight", "id": "light1", "position": [10, 0, 30]},
  {"template": "Site/TrafficLight", "id": "light2", "position": [14, 0, 30],
   "override": {"head": {"components": {"TrafficLightsEU": {"crossway_direction": "DIRECTION2"}}}}},
  {"template": "Site/WindWheel", "position": [60, 0, 60]},
  {"template": "Site/MillWheel", "position": [-60, 0, 60]},
  {"template": "Site/ChimneySmoke", "position": [-60, 0, -60]}
]})";

class SiteScene : public ::testing::Test {
protected:
    // The old resource folder is remembered before it is replaced, since the copies are read from
    // it and the destructor puts it back. Physics has to be added for dropped bodies to fall and
    // enter triggers.
    SiteScene() : saved_(Assets::ResourcesDir()) {
        namespace fs = std::filesystem;
        fs::create_directories(dir_.Path() / "prefabs/Site");
        // The iterator does not go into subfolders, so templates are expected to lie directly in
        // this folder; a new one is picked up without a change here.
        for (const auto& entry : fs::directory_iterator(saved_ / "prefabs/Site")) {
            fs::copy_file(entry.path(), dir_.Path() / "prefabs/Site" / entry.path().filename());
        }
        fs::create_directories(dir_.Path() / "sounds");
        // Of the sounds only this one is copied. A template that needs another sound file has to
        // have it copied here too.
        fs::copy_file(saved_ / "sounds/lift_hum.wav", dir_.Path() / "sounds/lift_hum.wav");
        dir_.Write("scenes/Site.json", kSite);
        Assets::SetResourcesDir(dir_.Path());
        t.engine().AddModule(std::make_unique<PhysicsModule>());
        std::string error;
        loaded_ = t.engine().LoadSceneNow("Site", &error);
        // A fatal assertion cannot be used in a constructor, so the outcome is kept in loaded_ and
        // each test stops on it.
        EXPECT_TRUE(loaded_) << error;
    }
    // The resource folder is global state; left pointing at the temporary one, it would mislead
    // later tests in the same process.
    ~SiteScene() override { Assets::SetResourcesDir(saved_); }

    // Gives null both when no object has the name and when the object lacks the component, so
    // callers assert on the result before using it.
    template <class T> static T* On(const char* name) {
        GameObject* o = GameObject::Find(name);
        return o ? o->GetComponent<T>() : nullptr;
    }
    // Makes a cube 0.6 wide with a body of its own, so physics moves it from the given point and
    // the trigger is entered by contact instead of by a direct call.
    GameObject* Drop(const char* name, const char* tag, const Vector3& at) {
        GameObject* o = t.Create(name);
        o->SetTag(tag);
        o->GetTransform()->SetPosition(at);
        o->AddComponent<BoxCollider>()->size = {0.6f, 0.6f, 0.6f};
        o->AddComponent<Rigidbody>()->mass = 20;
        return o;
    }

    test::TestEngine t;
    test::LogLines log;
    bool loaded_ = false;

private:
    test::TempDir dir_;
    std::filesystem::path saved_;
};

TEST_F(SiteScene, TheDeliveryZoneCompletesWhenCratesDroppedIntoItComeToRest) {
    ASSERT_TRUE(loaded_);
    auto* cargo = On<CargoSystem>("DeliveryZone");
    ASSERT_NE(cargo, nullptr);
    ASSERT_NE(cargo->LoaderKargoNoktasiPlane.Get(), nullptr);
    EXPECT_EQ(cargo->LoaderKargoNoktasiPlane->Name(), "LoaderKargoNoktasiPlane");
    EXPECT_TRUE(cargo->GetGameObject()->GetComponent<BoxCollider>()->isTrigger);
    // These are kept as Ref because the zone destroys the crates: a Ref to a destroyed object
    // tests false, where a plain pointer would dangle. The crates start 2 apart in x and so fall
    // without touching. There are two because the scene sets kargosayisi to 2.
    Ref<GameObject> first = Drop("Crate1", "kargo", {-1, 5, 0});
    Ref<GameObject> second = Drop("Crate2", "kargo", {1, 5, 1});
    t.RunFor(1.0);
    EXPECT_EQ(t.store().Get("sayi"), 0) << "still falling";
    t.RunFor(2.0);
    EXPECT_FALSE(first);
    EXPECT_FALSE(second);
    EXPECT_EQ(t.store().Get("sayi"), 2);
    EXPECT_TRUE(cargo->finish->ActiveSelf());
    EXPECT_EQ(log.Count("Level Tamamlandı"), 1);
}

TEST_F(SiteScene, TheSandPoolHoldsTwentyHiddenHeapsInOrder) {
    ASSERT_TRUE(loaded_);
    auto* pool = On<SandPoolSystem>("SandPool");
    ASSERT_NE(pool, nullptr);
    // Comparing names with indices catches a template that lists heaps in the wrong order or under
    // the wrong letter, which a null check would let through.
    for (size_t k = 1; k <= 10; ++k) {
        ASSERT_TRUE(pool->SandGroupA[k] && pool->SandGroupB[k]) << k;
        EXPECT_EQ(pool->SandGroupA[k]->Name(), "SandGroupA" + std::to_string(k));
        EXPECT_EQ(pool->SandGroupB[k]->Name(), "SandGroupB" + std::to_string(k));
        EXPECT_FALSE(pool->SandGroupA[k]->ActiveSelf() || pool->SandGroupB[k]->ActiveSelf());
    }
    Drop("Sand", "SandPool", {-30, 3, 0});
    // Three seconds cover the fall from a height of 3 and the fill of 2.0 s that follows it.
    t.RunFor(3.0);
    for (size_t k = 1; k <= 10; ++k) {
        EXPECT_TRUE(pool->SandGroupA[k]->ActiveSelf() && pool->SandGroupB[k]->ActiveSelf()) << k;
    }
}

TEST_F(SiteScene, AMachineOnTheLiftLightsItsButtonWhichTakesItDown) {
    ASSERT_TRUE(loaded_);
    auto* lift = On<ElevatorSystem>("Platform");
    ASSERT_NE(lift, nullptr);
    t.Frames(1);
    EXPECT_FALSE(lift->AsansorIcKapi->ActiveSelf()) << "starts at the top with the inner door open";
    EXPECT_TRUE(lift->AsansorDisKapi->ActiveSelf());
    EXPECT_TRUE(lift->AsansorPasif->ActiveSelf());
    Drop("Machine", "Asansor", {30, 5.5f, 0});
    t.RunFor(1.0);
    ASSERT_TRUE(lift->AsansorAktif->ActiveSelf()) << "the machine entered the platform's trigger";
    // Pressing the Button component, not calling the lift, takes the path through the onClick
    // entry in the scene. The lift refers to the button's two looks and the button back to the
    // lift, so this test needs both overrides resolved.
    lift->AsansorAktif->GetComponent<Button>()->Press();
    EXPECT_EQ(t.store().Get("asansoriniyor"), 1);
    EXPECT_TRUE(lift->AsansorSesi->IsPlaying());
    t.RunFor(6.0);
    EXPECT_EQ(log.Count("Asansör indi"), 1);
    // The platform steps past its lower height without being clamped to it, so it may end slightly
    // below and equality would be wrong.
    EXPECT_LE(lift->GetTransform()->Position().y, lift->AsansorInmeYuksekligi);
    EXPECT_FALSE(lift->AsansorDisKapi->ActiveSelf());
}

TEST_F(SiteScene, SignsAndSceneryAreWired) {
    ASSERT_TRUE(loaded_);
    auto* signs = On<YonTabelasiControl>("DirectionSigns");
    ASSERT_NE(signs, nullptr);
    EXPECT_FALSE(signs->YonTabelasiGrup1OpenController->ActiveSelf());
    EXPECT_TRUE(signs->YonTabelasiGrup2CloseController->ActiveSelf());

    // Sixty frames make one second, which the turning angles at the end rely on.
    t.Frames(60);
    // The two directions of the crossing, in file order: red for the first, green for the second.
    const char* expectedLit[2] = {"LightRed1", "LightGreen1"};
    int index = 0;
    for (GameObject* root : t.engine().LoadedScene()->Roots()) {
        auto* light = root->GetComponentInChildren<TrafficLightsEU>();
        if (!light) {
            continue;
        }
        // Stops before a third light could read past the end of expectedLit; the count after the
        // loop catches a missing one.
        ASSERT_LT(index, 2);
        EXPECT_EQ(light->GetGameObject()->GetComponent<MeshRenderer>()->MaterialCount(), 5);
        // Placed on the ground, the light stands with its head up the pole.
        EXPECT_NEAR(light->GetTransform()->Position().y, 3.1f, 1e-4f);
        for (Ref<Light>* source :
             {&light->lightsource_red1, &light->lightsource_yellow1, &light->lightsource_green1}) {
            ASSERT_TRUE(*source);
            // Of the three lamps only the expected one may be on. The second light differs by its
            // DIRECTION2 override, so it shows green while the first shows red.
            EXPECT_EQ((*source)->Enabled(), (*source)->GetGameObject()->Name() == expectedLit[index]);
        }
        ++index;
    }
    EXPECT_EQ(index, 2);
    // After one second the rotor has turned 80 degrees and the wheel 50. A single frame is worth
    // about 1.33 and 0.83 degrees, so each tolerance allows for one frame more or less.
    EXPECT_NEAR(GameObject::Find("Rotor")->GetTransform()->LocalEulerAngles().z, 80, 1.5f);
    EXPECT_NEAR(GameObject::Find("Wheel")->GetTransform()->LocalEulerAngles().z, 50, 1.0f);
    EXPECT_NE(GameObject::Find("Chimney"), nullptr) << "only the smoke may go, never the chimney";
}

} // namespace
} // namespace kivrana
