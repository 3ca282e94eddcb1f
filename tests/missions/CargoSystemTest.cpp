#include "missions/CargoSystem.h"
#include "missions/MissionTestSupport.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsModule.h"
#include "platform/physics/Rigidbody.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace kivrana {
namespace {

// A delivery zone with its finish panel, the two control panels completion hides, and the
// loader's marker plane.
struct Zone {
    explicit Zone(bool withPhysics = false) {
        if (withPhysics) {
            t.engine().AddModule(std::make_unique<PhysicsModule>());
        }
        finish = t.Create("finish");
        finish->SetActive(false);
        downPanel = t.Create("DownPanel");
        carPanel = t.Create("CarPanel");
        plane = t.Create("LoaderKargoNoktasiPlane");
        object = t.Create("DeliveryZone");
        cargo = object->AddComponent<CargoSystem>();
        cargo->finish = finish;
        cargo->LoaderKargoNoktasiPlane = plane;
    }

    void Start(int target) {
        cargo->kargosayisi = target;
        t.Frames(1);
    }

    // One piece of cargo enters the zone; the piece may be gone after the frame.
    Ref<GameObject> Deliver(const std::string& tag) {
        Collider& piece = test::TaggedCollider(t, tag);
        cargo->OnTriggerEnter(piece);
        return piece.GetGameObject();
    }

    int Completions() const { return log.Count("Level Tamamlandı"); }
    int32_t Count() { return t.store().Get("sayi"); }

    test::TestEngine t;
    test::LogLines log;
    GameObject* finish = nullptr;
    GameObject* downPanel = nullptr;
    GameObject* carPanel = nullptr;
    GameObject* object = nullptr;
    Ref<GameObject> plane;
    CargoSystem* cargo = nullptr;
};

bool IsDestroyedOnDelivery(const std::string& tag) {
    return tag == "kargo" || tag == "kargo2" || tag == "Cargo";
}

// One letter per delivery: c counted, C counted and completing, - ignored.
struct TagCase {
    const char* name;
    int target;
    std::vector<std::string> tags;
    std::string expect;
};

TEST(CargoSystem, TagsCountTowardsTheirThresholdsAndDestroyOnlyWhatTheyShould) {
    const std::vector<TagCase> cases = {
        {"three kargo", 3, {"kargo", "kargo", "kargo"}, "ccC"},
        {"three kargo2", 3, {"kargo2", "kargo2", "kargo2"}, "ccC"},
        {"three stones", 3, {"tas", "tas", "tas"}, "ccC"},
        {"Cargo needs twice the target", 3, {"Cargo", "Cargo", "Cargo", "Cargo", "Cargo", "Cargo"}, "cccccC"},
        {"Cargo then kargo share the count", 2, {"Cargo", "kargo"}, "cC"},
        {"two Cargo are not enough for 2", 2, {"Cargo", "Cargo"}, "cc"},
        {"the counted delivery's tag decides", 2, {"kargo", "Cargo", "Cargo", "Cargo"}, "cccC"},
        {"stones and kargo mixed", 2, {"tas", "kargo2"}, "cC"},
        {"target 0, kargo", 0, {"kargo"}, "C"},
        {"target 0, kargo2", 0, {"kargo2"}, "C"},
        {"target 0, tas", 0, {"tas"}, "C"},
        {"target 0, Cargo", 0, {"Cargo"}, "C"},
        {"other tags change nothing",
         0,
         {"Kargo", "cargo", "KARGO", "Untagged", "Hook", "tas ", ""},
         "-------"},
        {"a delivery after completion completes again", 1, {"kargo", "kargo"}, "CC"},
    };
    for (const TagCase& c : cases) {
        SCOPED_TRACE(c.name);
        Zone zone;
        zone.Start(c.target);
        int counted = 0, completions = 0;
        bool stoneCompleted = false;
        for (size_t i = 0; i < c.tags.size(); ++i) {
            const std::string& tag = c.tags[i];
            SCOPED_TRACE("delivery " + std::to_string(i + 1) + " tagged \"" + tag + "\"");
            Ref<GameObject> piece = zone.Deliver(tag);
            zone.t.Frames(1);
            const bool countedNow = c.expect[i] != '-';
            counted += countedNow ? 1 : 0;
            completions += c.expect[i] == 'C' ? 1 : 0;
            stoneCompleted = stoneCompleted || (c.expect[i] == 'C' && tag == "tas");
            EXPECT_EQ(zone.Count(), counted);
            EXPECT_EQ(zone.cargo->sayi, counted);
            EXPECT_EQ(zone.log.CountStartingWith("Kargo Bırakıldı"), counted);
            if (countedNow) {
                EXPECT_EQ(zone.log.LastStartingWith("Kargo"), "Kargo Bırakıldı" + std::to_string(counted));
            }
            EXPECT_EQ(piece.Get() == nullptr, countedNow && IsDestroyedOnDelivery(tag));
            EXPECT_EQ(zone.Completions(), completions);
            EXPECT_EQ(zone.finish->ActiveSelf(), completions > 0);
            EXPECT_EQ(zone.downPanel->ActiveSelf(), completions == 0);
            EXPECT_EQ(zone.carPanel->ActiveSelf(), completions == 0);
            // Only a completing stone takes the loader's marker plane away.
            EXPECT_EQ(zone.plane.Get() == nullptr, stoneCompleted);
        }
    }
}

enum class Panels { Shown, DownPanelHidden, CarPanelHidden, DownPanelMissing };

struct CompletionCase {
    const char* name;
    std::map<std::string, int32_t> before;
    Panels panels;
    std::map<std::string, int32_t> written; // keys that change or appear
};

TEST(CargoSystem, CompletionOpensTheNextLevelAndPaysForEveryLineThatHoldsALevel) {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    const std::vector<CompletionCase> cases = {
        {"crane level 5",
         {{"CraneLevelAc", 5}, {"CraneLevelForReward", 100}, {"Coins", 50}},
         Panels::Shown,
         {{"CraneLevel6durumu", 1}, {"Coins", 150}}},
        {"excavator level 1 without coins",
         {{"ExcavatorLevelAc", 1}, {"ExcavatorLevelForReward", 30}},
         Panels::Shown,
         {{"ExcavatorLevel2durumu", 1}, {"Coins", 30}}},
        {"forklift level 19 opens 20",
         {{"ForkliftLevelAc", 19}, {"ForkliftLevelForReward", 40}, {"Coins", 0}},
         Panels::Shown,
         {{"ForkliftLevel20durumu", 1}, {"Coins", 40}}},
        {"demolition shear pays nothing",
         {{"DemolitionShearLevelAc", 4}, {"Coins", 50}},
         Panels::Shown,
         {{"DemolitionShearLevel5durumu", 1}}},
        {"level 20 opens nothing and pays nothing",
         {{"CraneLevelAc", 20}, {"CraneLevelForReward", 100}, {"Coins", 50}},
         Panels::Shown,
         {}},
        {"keys out of range open nothing",
         {{"CraneLevelAc", 21}, {"ExcavatorLevelAc", -1}, {"CraneLevelForReward", 100}, {"Coins", 50}},
         Panels::Shown,
         {}},
        {"no line holds a level", {{"Coins", 50}, {"CraneLevelForReward", 100}}, Panels::Shown, {}},
        {"two lines' keys set after a skip",
         {{"CraneLevelAc", 3},
          {"ForkliftLevelAc", 7},
          {"CraneLevelForReward", 100},
          {"ForkliftLevelForReward", 40},
          {"ExcavatorLevelForReward", 1000},
          {"Coins", 10}},
         Panels::Shown,
         {{"CraneLevel4durumu", 1}, {"ForkliftLevel8durumu", 1}, {"Coins", 150}}},
        {"the reward saturates",
         {{"ExcavatorLevelAc", 2}, {"ExcavatorLevelForReward", 100}, {"Coins", kMax - 10}},
         Panels::Shown,
         {{"ExcavatorLevel3durumu", 1}, {"Coins", kMax}}},
        {"a hidden DownPanel stops before paying",
         {{"CraneLevelAc", 5}, {"CraneLevelForReward", 100}, {"Coins", 50}},
         Panels::DownPanelHidden,
         {}},
        {"a missing DownPanel stops before paying",
         {{"CraneLevelAc", 5}, {"CraneLevelForReward", 100}, {"Coins", 50}},
         Panels::DownPanelMissing,
         {}},
        {"a hidden CarPanel stops before paying",
         {{"CraneLevelAc", 5}, {"CraneLevelForReward", 100}, {"Coins", 50}},
         Panels::CarPanelHidden,
         {}},
    };
    for (const CompletionCase& c : cases) {
        SCOPED_TRACE(c.name);
        Zone zone;
        for (const auto& [key, value] : c.before) {
            zone.t.store().Set(key, value);
        }
        if (c.panels == Panels::DownPanelHidden) {
            zone.downPanel->SetActive(false);
        } else if (c.panels == Panels::CarPanelHidden) {
            zone.carPanel->SetActive(false);
        } else if (c.panels == Panels::DownPanelMissing) {
            zone.downPanel->SetName("BottomPanel");
        }
        zone.Start(0);
        zone.Deliver("kargo");
        zone.t.Frames(1);

        std::map<std::string, int32_t> expected = c.before;
        expected["sayi"] = 1;
        for (const auto& [key, value] : c.written) {
            expected[key] = value;
        }
        std::map<std::string, int32_t> stored;
        for (const auto& [key, value] : zone.t.store().All()) {
            stored[key] = value;
        }
        EXPECT_EQ(stored, expected);
        EXPECT_EQ(zone.Completions(), 1);
        EXPECT_TRUE(zone.finish->ActiveSelf());
        // A hidden DownPanel ends the steps before the CarPanel is looked for.
        EXPECT_EQ(zone.downPanel->ActiveSelf(), c.panels == Panels::DownPanelMissing);
        EXPECT_EQ(zone.carPanel->ActiveSelf(),
                  c.panels == Panels::DownPanelHidden || c.panels == Panels::DownPanelMissing);
    }
}

TEST(CargoSystem, ALaterCompletionFindsNoDownPanelAndPaysOnlyWhenThePanelsAreShownAgain) {
    Zone zone;
    zone.t.store().Set("CraneLevelAc", 2);
    zone.t.store().Set("CraneLevelForReward", 100);
    zone.t.store().Set("Coins", 5);
    zone.Start(1);
    zone.Deliver("kargo");
    zone.t.Frames(1);
    ASSERT_EQ(zone.t.store().Get("Coins"), 105);
    ASSERT_EQ(zone.t.store().Get("CraneLevel3durumu"), 1);

    zone.finish->SetActive(false);
    zone.Deliver("kargo2");
    zone.t.Frames(1);
    EXPECT_EQ(zone.Completions(), 2);
    EXPECT_TRUE(zone.finish->ActiveSelf()) << "the finish panel shows again";
    EXPECT_EQ(zone.t.store().Get("Coins"), 105) << "paid once per attempt";

    zone.downPanel->SetActive(true);
    zone.carPanel->SetActive(true);
    zone.Deliver("Cargo");
    zone.t.Frames(1);
    EXPECT_EQ(zone.Completions(), 3);
    EXPECT_EQ(zone.t.store().Get("Coins"), 205);
}

TEST(CargoSystem, StartingTheZoneResetsTheCountWhateverItHeld) {
    Zone zone;
    zone.t.store().Set("sayi", 7);
    zone.cargo->sayi = 7;
    zone.Start(3);
    EXPECT_FALSE(zone.t.store().Has("sayi"));
    EXPECT_EQ(zone.cargo->sayi, 0);
    zone.Deliver("kargo");
    EXPECT_EQ(zone.log.LastStartingWith("Kargo"), "Kargo Bırakıldı1");
}

TEST(CargoSystem, EachCountIsSavedAtOnceWhileTheRewardWaitsForTheNextSave) {
    Zone zone;
    zone.t.store().Set("ForkliftLevelAc", 1);
    zone.t.store().Set("ForkliftLevelForReward", 25);
    zone.Start(2);
    zone.Deliver("kargo");
    EXPECT_FALSE(zone.t.store().HasPendingChanges());
    zone.Deliver("kargo");
    EXPECT_EQ(zone.t.store().Get("ForkliftLevel2durumu"), 1);
    EXPECT_TRUE(zone.t.store().HasPendingChanges());
}

TEST(CargoSystem, AStoneThatLeavesAndComesBackCountsAgain) {
    Zone zone;
    zone.Start(2);
    Collider& stone = test::TaggedCollider(zone.t, "tas", "stone");
    zone.cargo->OnTriggerEnter(stone);
    zone.cargo->OnTriggerExit(stone);
    zone.t.Frames(1);
    zone.cargo->OnTriggerEnter(stone);
    zone.t.Frames(1);
    EXPECT_EQ(zone.Count(), 2);
    EXPECT_EQ(zone.Completions(), 1);
    EXPECT_NE(stone.GetGameObject(), nullptr);
    EXPECT_FALSE(zone.plane);
}

TEST(CargoSystem, ALevelWithoutFinishPanelOrMarkerPlaneStillCompletes) {
    Zone zone;
    zone.cargo->finish = nullptr;
    zone.cargo->LoaderKargoNoktasiPlane = nullptr;
    zone.t.store().Set("CraneLevelAc", 1);
    zone.Start(0);
    zone.Deliver("tas");
    zone.Deliver("tas");
    zone.t.Frames(1);
    EXPECT_EQ(zone.Completions(), 2);
    EXPECT_EQ(zone.t.store().Get("CraneLevel2durumu"), 1);
}

TEST(CargoSystem, ACrateFallingThroughTheZoneIsDeliveredByPhysics) {
    Zone zone(true);
    zone.object->GetTransform()->SetPosition({0, 1, 0});
    auto* trigger = zone.object->AddComponent<BoxCollider>();
    trigger->isTrigger = true;
    trigger->size = {4, 2, 4};
    zone.t.store().Set("ExcavatorLevelAc", 6);
    zone.t.store().Set("ExcavatorLevelForReward", 70);
    zone.Start(1);

    GameObject* crate = zone.t.Create("Crate");
    crate->SetTag("kargo");
    crate->GetTransform()->SetPosition({0, 6, 0});
    crate->AddComponent<BoxCollider>()->size = {0.5f, 0.5f, 0.5f};
    crate->AddComponent<Rigidbody>()->mass = 10;
    Ref<GameObject> crateRef = crate;
    zone.t.RunFor(0.5);
    EXPECT_EQ(zone.Count(), 0) << "still falling";
    zone.t.RunFor(1.5);
    EXPECT_EQ(zone.Count(), 1);
    EXPECT_FALSE(crateRef);
    EXPECT_TRUE(zone.finish->ActiveSelf());
    EXPECT_EQ(zone.t.store().Get("ExcavatorLevel7durumu"), 1);
    EXPECT_EQ(zone.t.store().Get("Coins"), 70);
}

} // namespace
} // namespace kivrana
