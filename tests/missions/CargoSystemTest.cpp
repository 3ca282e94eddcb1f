/*
 * Puts the delivery zone prefab on a physics floor and checks which pieces it counts, when a count
 * completes the level, and what completion does to the store and the panels. Tests fill the store
 * first, then call Start, whose frame clears the old count, and then either let pieces fall and
 * rest by themselves or use Deliver to report a piece as the trigger would. Outcomes are read from
 * the stored sayi, the log lines, the panels with their reward label, and handles that turn null
 * when a piece is destroyed.
 */
#include "missions/CargoSystem.h"
#include "crane/Props.h"
#include "missions/MissionTestSupport.h"
#include "platform/canvas/Text.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneLoader.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsModule.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace kivrana {
namespace {

// Still on the label when the paying step was not reached; a step that was reached but had nothing
// to pay writes "No coins for this level" instead.
constexpr const char* kUnpaid = "the finish panel's own text";

// The delivery zone template on a floor, with its finish panel, the two control panels completion
// hides and a reward label on the finish panel.
struct Zone {
    // Builds the scene around the prefab and connects the finish panel and its label. The floor is
    // 1 m thick and centred at -0.5, so its top is at 0 and a box of size s stands with its centre
    // at s/2.
    Zone() {
        t.engine().AddModule(std::make_unique<PhysicsModule>());
        GameObject* floor = t.Create("Floor");
        floor->GetTransform()->SetPosition({0, -0.5f, 0});
        floor->AddComponent<BoxCollider>()->size = {60, 1, 60};
        finish = t.Create("finish");
        reward = t.Create("FinishReward", finish->GetTransform())->AddComponent<Text>();
        reward->SetText(kUnpaid);
        finish->SetActive(false);
        // The zone is given no pointer to these two; completion finds them by name, so the names
        // must stay as they are. One case renames DownPanel to make it missing.
        downPanel = t.Create("DownPanel");
        carPanel = t.Create("CarPanel");
        std::string error;
        GameObject* prefab = t.engine().Prefabs().Get("Site/DeliveryZone", &error);
        EXPECT_NE(prefab, nullptr) << error;
        object = t.engine().Instantiate(prefab);
        cargo = object->GetComponent<CargoSystem>();
        cargo->finish = finish;
        cargo->RewardText = reward;
        plane = cargo->LoaderKargoNoktasiPlane;
    }

    // The frame run here is the zone's first: it removes sayi from the store and zeroes the
    // component's count, so deliveries have to come after this call.
    void Start(int target) {
        cargo->kargosayisi = target;
        t.Frames(1);
    }

    // A solid box of its own tag; with a mass it is a falling body, without one it stands still.
    GameObject* Piece(const std::string& tag, const Vector3& at, float mass = 0, float size = 0.6f) {
        GameObject* o = t.Create("Piece");
        o->SetTag(tag);
        o->GetTransform()->SetPosition(at);
        o->AddComponent<BoxCollider>()->size = {size, size, size};
        if (mass > 0) {
            o->AddComponent<Rigidbody>()->mass = mass;
        }
        return o;
    }

    // A piece standing on the zone's floor, at a spot of its own, reported to the zone as the
    // trigger would and left there long enough to count.
    Ref<GameObject> Deliver(const std::string& tag) {
        // Spots fill rows of five, 1 m apart: the first is at (-2, -2) in x and z, the sixth at
        // (-2, -1). Boxes of 0.6 leave 0.4 between them, so a stone that stays does not touch the
        // next piece.
        const Vector3 spot{-2.0f + float(spots % 5), 0.3f, -2.0f + float(spots / 5)};
        ++spots;
        // Held by a checked handle: a delivered piece is destroyed meanwhile.
        Ref<GameObject> piece = Piece(tag, spot);
        t.Frames(1);
        cargo->OnTriggerEnter(*piece->GetComponent<Collider>());
        t.RunFor(CargoSystem::kStillSeconds + 0.1);
        return piece;
    }

    int Completions() const { return log.Count("Level Tamamlandı"); }
    int32_t Count() { return t.store().Get("sayi"); }

    test::TestEngine t;
    test::LogLines log;
    GameObject* finish = nullptr;
    Text* reward = nullptr;
    GameObject* downPanel = nullptr;
    GameObject* carPanel = nullptr;
    GameObject* object = nullptr;
    Ref<GameObject> plane;
    CargoSystem* cargo = nullptr;
    int spots = 0;
};

// A kinematic block the scene moves by hand: a crane hook, a raised bucket.
Rigidbody* Holder(Zone& zone, const Vector3& at, const Vector3& size) {
    GameObject* o = zone.t.Create("Holder");
    o->GetTransform()->SetPosition(at);
    o->AddComponent<BoxCollider>()->size = size;
    auto* body = o->AddComponent<Rigidbody>();
    body->isKinematic = true;
    return body;
}

// A crate of the crane line fixed to a hook that holds it with its underside `clearance` above the
// zone's floor.
Props* HungCrate(Zone& zone, float clearance) {
    // For a clearance of 2.4 the 1.2 m crate has its centre at 3.0 and its top at 3.6; the 0.4 m
    // hook then sits at 3.8 with its underside on that top.
    Rigidbody* hook = Holder(zone, {0, clearance + 1.2f + 0.2f, 0}, {0.4f, 0.4f, 0.4f});
    GameObject* crate = zone.Piece("Cargo", {0, clearance + 0.6f, 0}, 400, 1.2f);
    auto* props = crate->AddComponent<Props>();
    props->hookCraneR = hook;
    props->bagla();
    return props;
}

struct RestCase {
    const char* name;
    std::function<void(Zone&)> setUp;
    double seconds;
    int32_t counted;
};

// The count follows where the cargo ends up, not where it has passed.
TEST(CargoSystem, CargoCountsOnlyOnceItRestsFreeOnTheZoneFloor) {
    const std::vector<RestCase> cases = {
        {"a crate hanging on the hook 3.6 m up, grazing the zone's top", [](Zone& z) { HungCrate(z, 2.4f); },
         3, 0},
        {"a crate held on the hook just above the floor", [](Zone& z) { HungCrate(z, 0.05f); }, 3, 0},
        {"a stone in a raised bucket over the zone",
         [](Zone& z) {
             // The holder's top is at 1.5, so the stone comes to rest inside the 3 m high zone but
             // on a block instead of the floor.
             Holder(z, {0, 1.4f, 0}, {1.2f, 0.2f, 1.2f});
             z.Piece("tas", {0, 1.8f, 0}, 40, 0.5f);
         },
         3, 0},
        {"a pallet sliding through fast",
         [](Zone& z) {
             GameObject* pallet = z.Piece("kargo", {-6, 0.35f, 0}, 120);
             auto* body = pallet->GetComponent<Rigidbody>();
             // Without gravity and with its underside 5 cm up, the pallet has no floor friction to
             // stop it: 4 m/s for 4 s takes it from -6 to about 10, right across the zone.
             body->useGravity = false;
             z.t.Frames(1);
             body->SetVelocity({4, 0, 0});
         },
         4, 0},
        {"debris resting just past the footprint's edge",
         [](Zone& z) {
             z.Piece("kargo2", {3.2f, 0.3f, 0}, 50);
         },
         3, 0},
        {"debris standing on a crate 1.2 m high inside the zone",
         [](Zone& z) {
             // The untagged stand does not count itself, and its top at 1.2 m keeps the debris at
             // rest inside the volume but off the floor.
             GameObject* stand = z.Piece("Untagged", {1, 0.6f, 1}, 0, 1.2f);
             stand->SetName("Stand");
             z.Piece("kargo2", {1, 1.6f, 1}, 50);
         },
         3, 0},
        {"a crate set down in the zone",
         [](Zone& z) {
             z.Piece("Cargo", {0, 0.61f, 0}, 400, 1.2f);
         },
         1, 1},
        {"a stone dropped into the zone comes to rest",
         [](Zone& z) {
             z.Piece("tas", {1, 2.5f, -1}, 40, 0.5f);
         },
         3, 1},
        {"a crate let go by the hook drops into the zone",
         [](Zone& z) {
             Props* crate = HungCrate(z, 0.4f);
             z.t.RunFor(1);
             crate->kes();
         },
         3, 1},
    };
    for (const RestCase& c : cases) {
        SCOPED_TRACE(c.name);
        Zone zone;
        // A target of 5 is out of reach for one piece, so completion does not interfere with the
        // counts.
        zone.Start(5);
        c.setUp(zone);
        zone.t.RunFor(c.seconds);
        EXPECT_EQ(zone.Count(), c.counted);
        EXPECT_EQ(zone.log.CountStartingWith("Kargo Bırakıldı"), c.counted);
    }
}

TEST(CargoSystem, AFallingCrateCountsWhenItHasLandedAndStoodStillNotWhenItEnters) {
    Zone zone;
    zone.t.store().Set("ExcavatorLevelAc", 6);
    zone.t.store().Set("ExcavatorLevelForReward", 70);
    zone.Start(1);
    Ref<GameObject> crate = zone.Piece("kargo", {0, 6, 0}, 10);
    // It lands 1.08 s after its release; the zone's top is 3 m up.
    zone.t.RunFor(0.9);
    // After 0.9 s of free fall the crate has dropped about 4 m, which puts its underside near 1.7
    // m: below the zone's top, above the floor.
    EXPECT_EQ(zone.Count(), 0) << "inside the volume, still falling";
    zone.t.RunFor(0.35);
    // Now 1.25 s after the release, about 0.17 s after the landing, which is still too short a
    // rest.
    EXPECT_EQ(zone.Count(), 0) << "landed a moment ago";
    zone.t.RunFor(1.5);
    EXPECT_EQ(zone.Count(), 1);
    EXPECT_FALSE(crate);
    EXPECT_TRUE(zone.finish->ActiveSelf());
    EXPECT_EQ(zone.t.store().Get("ExcavatorLevel7durumu"), 1);
    EXPECT_EQ(zone.t.store().Get("Coins"), 70);
    EXPECT_EQ(zone.reward->GetText(), "+70 coins");
}

TEST(CargoSystem, APieceOfSeveralCollidersCountsOnceAndAStoneLeftLyingOnceForItsStay) {
    Zone zone;
    zone.Start(5);
    // Debris-like: a tagged slab on two untagged ribs, one body; it lands on a rib first.
    GameObject* debris = zone.Piece("kargo2", {-1, 1.5f, 1}, 50);
    for (float z : {-0.25f, 0.25f}) {
        GameObject* rib = zone.t.Create("Rib", debris->GetTransform());
        // Each rib reaches from 0.3 to 0.4 below the slab's centre while the slab ends at 0.3, so
        // the body stands on untagged colliders and has to be recognised by the tag of the object
        // that carries it.
        rib->GetTransform()->SetLocalPosition({0, -0.35f, z});
        rib->AddComponent<BoxCollider>()->size = {0.6f, 0.1f, 0.08f};
    }
    GameObject* stone = zone.t.Create("Stone");
    stone->SetTag("tas");
    stone->GetTransform()->SetPosition({1, 1, -1});
    stone->AddComponent<SphereCollider>()->radius = 0.25f;
    stone->AddComponent<Rigidbody>()->mass = 40;
    // Long enough for both to fall asleep on the floor.
    zone.t.RunFor(6);
    // One for the debris and one for the stone; three colliders in one body, or a stone lying
    // there for seconds, must not add more.
    EXPECT_EQ(zone.Count(), 2);
    EXPECT_EQ(zone.log.CountStartingWith("Kargo Bırakıldı"), 2);
    EXPECT_EQ(GameObject::Find("Stone"), stone) << "a stone stays where it lies";
}

TEST(CargoSystem, AStoneThatLeavesAndComesBackToRestCountsAgain) {
    Zone zone;
    zone.Start(2);
    GameObject* stone = zone.t.Create("Stone");
    stone->SetTag("tas");
    stone->GetTransform()->SetPosition({0, 0.3f, 0});
    stone->AddComponent<SphereCollider>()->radius = 0.25f;
    auto* body = stone->AddComponent<Rigidbody>();
    body->mass = 40;
    zone.t.RunFor(1);
    ASSERT_EQ(zone.Count(), 1);
    // Lifted and carried about inside the zone: the same stay.
    stone->GetTransform()->SetPosition({1.5f, 0.3f, 1.5f});
    body->SetVelocity(Vector3::Zero());
    zone.t.RunFor(1);
    EXPECT_EQ(zone.Count(), 1);
    // x = 10 is outside the zone and ends the stay, so coming back to rest adds a second count,
    // which reaches the target of 2.
    stone->GetTransform()->SetPosition({10, 0.3f, 0});
    body->SetVelocity(Vector3::Zero());
    zone.t.RunFor(1);
    EXPECT_EQ(zone.Count(), 1);
    stone->GetTransform()->SetPosition({-1, 0.3f, 0});
    body->SetVelocity(Vector3::Zero());
    zone.t.RunFor(1);
    EXPECT_EQ(zone.Count(), 2);
    EXPECT_EQ(zone.Completions(), 1);
    EXPECT_EQ(GameObject::Find("Stone"), stone);
    EXPECT_FALSE(zone.plane);
}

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

// Each counted piece adds one to a shared count, and the tag of the piece just counted picks the
// threshold: the target, or twice the target for Cargo. With target 2, kargo then three Cargo
// count 1, 2, 3, 4 and complete at 4, while Cargo then kargo completes at 2. The threshold is met
// by at least that count, so target 0 completes on the first piece and a later piece can complete
// again. Tags match exactly, case and spaces included.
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
            // A counted stone and an ignored piece both remain, so the handle turns null just for
            // counted kargo, kargo2 and Cargo.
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

// Completion looks for shown panels, so a hidden one and a missing one end the steps alike; both
// are tested for DownPanel.
enum class Panels { Shown, DownPanelHidden, CarPanelHidden, DownPanelMissing };

struct CompletionCase {
    const char* name;
    std::map<std::string, int32_t> before;
    Panels panels;
    std::map<std::string, int32_t> written; // keys that change or appear
    std::string reward;                     // the finish panel's reward label afterwards
};

// A line can pay and open its next level when its LevelAc key is in range; 20, 21, -1 and an
// absent key do neither. Rewards of several lines add up: crane level 3 and forklift level 7 pay
// 100 + 40, taking 10 coins to 150, while the excavator's 1000 is ignored because that line holds
// no level. A failed panel step leaves levels, coins and label untouched.
TEST(CargoSystem, CompletionOpensTheNextLevelAndPaysForEveryLineThatHoldsALevel) {
    // Fills Coins to 10 below the largest int32_t, so a reward of 100 must stop at the maximum
    // instead of overflowing, and the label must show the 10 that fitted.
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    const std::vector<CompletionCase> cases = {
        {"crane level 5",
         {{"CraneLevelAc", 5}, {"CraneLevelForReward", 100}, {"Coins", 50}},
         Panels::Shown,
         {{"CraneLevel6durumu", 1}, {"Coins", 150}},
         "+100 coins"},
        {"excavator level 1 without coins",
         {{"ExcavatorLevelAc", 1}, {"ExcavatorLevelForReward", 30}},
         Panels::Shown,
         {{"ExcavatorLevel2durumu", 1}, {"Coins", 30}},
         "+30 coins"},
        {"forklift level 19 opens 20",
         {{"ForkliftLevelAc", 19}, {"ForkliftLevelForReward", 40}, {"Coins", 0}},
         Panels::Shown,
         {{"ForkliftLevel20durumu", 1}, {"Coins", 40}},
         "+40 coins"},
        {"demolition shear pays its reward",
         {{"DemolitionShearLevelAc", 4}, {"DemolitionShearLevelForReward", 150}, {"Coins", 50}},
         Panels::Shown,
         {{"DemolitionShearLevel5durumu", 1}, {"Coins", 200}},
         "+150 coins"},
        {"a line without a reward key pays nothing",
         {{"DemolitionShearLevelAc", 4}, {"Coins", 50}},
         Panels::Shown,
         {{"DemolitionShearLevel5durumu", 1}},
         "No coins for this level"},
        {"level 20 opens nothing and pays nothing",
         {{"CraneLevelAc", 20}, {"CraneLevelForReward", 100}, {"Coins", 50}},
         Panels::Shown,
         {},
         "No coins for this level"},
        {"keys out of range open nothing",
         {{"CraneLevelAc", 21}, {"ExcavatorLevelAc", -1}, {"CraneLevelForReward", 100}, {"Coins", 50}},
         Panels::Shown,
         {},
         "No coins for this level"},
        {"no line holds a level",
         {{"Coins", 50}, {"CraneLevelForReward", 100}},
         Panels::Shown,
         {},
         "No coins for this level"},
        {"two lines' keys set after a skip",
         {{"CraneLevelAc", 3},
          {"ForkliftLevelAc", 7},
          {"CraneLevelForReward", 100},
          {"ForkliftLevelForReward", 40},
          {"ExcavatorLevelForReward", 1000},
          {"Coins", 10}},
         Panels::Shown,
         {{"CraneLevel4durumu", 1}, {"ForkliftLevel8durumu", 1}, {"Coins", 150}},
         "+140 coins"},
        {"the reward saturates and the panel shows what fitted",
         {{"ExcavatorLevelAc", 2}, {"ExcavatorLevelForReward", 100}, {"Coins", kMax - 10}},
         Panels::Shown,
         {{"ExcavatorLevel3durumu", 1}, {"Coins", kMax}},
         "+10 coins"},
        {"a hidden DownPanel stops before paying",
         {{"CraneLevelAc", 5}, {"CraneLevelForReward", 100}, {"Coins", 50}},
         Panels::DownPanelHidden,
         {},
         kUnpaid},
        {"a missing DownPanel stops before paying",
         {{"CraneLevelAc", 5}, {"CraneLevelForReward", 100}, {"Coins", 50}},
         Panels::DownPanelMissing,
         {},
         kUnpaid},
        {"a hidden CarPanel stops before paying",
         {{"CraneLevelAc", 5}, {"CraneLevelForReward", 100}, {"Coins", 50}},
         Panels::CarPanelHidden,
         {},
         kUnpaid},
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
            // The object stays active under its new name, which is why this panel is still
            // expected to be shown at the end of this case.
            zone.downPanel->SetName("BottomPanel");
        }
        zone.Start(0);
        zone.Deliver("kargo");

        // The whole store is compared, so a key that the case does not list, such as an extra
        // unlocked level, fails the test as well; sayi is 1 from the single delivery.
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
        EXPECT_EQ(zone.reward->GetText(), c.reward);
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
    ASSERT_EQ(zone.t.store().Get("Coins"), 105);
    ASSERT_EQ(zone.t.store().Get("CraneLevel3durumu"), 1);

    zone.finish->SetActive(false);
    // The first completion hid DownPanel, so this one shows the finish panel and then stops before
    // paying.
    zone.Deliver("kargo2");
    EXPECT_EQ(zone.Completions(), 2);
    EXPECT_TRUE(zone.finish->ActiveSelf()) << "the finish panel shows again";
    EXPECT_EQ(zone.t.store().Get("Coins"), 105) << "paid once per attempt";
    EXPECT_EQ(zone.reward->GetText(), "+100 coins") << "still what the attempt paid";

    zone.downPanel->SetActive(true);
    zone.carPanel->SetActive(true);
    // The count is 3 by now and Cargo needs twice the target, 2, so it completes; with both panels
    // shown again the reward is added once more, 105 + 100.
    zone.Deliver("Cargo");
    EXPECT_EQ(zone.Completions(), 3);
    EXPECT_EQ(zone.t.store().Get("Coins"), 205);
}

TEST(CargoSystem, StartingTheZoneResetsTheCountWhateverItHeld) {
    Zone zone;
    zone.t.store().Set("sayi", 7);
    // Both copies of the count hold a leftover, the stored one and the component's; the first
    // frame must remove the key and zero the field.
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
    // Saving the count also writes out the keys set above, so nothing is pending. The second
    // delivery saves its count and then writes level and coins, which stay pending until something
    // else saves.
    EXPECT_FALSE(zone.t.store().HasPendingChanges());
    zone.Deliver("kargo");
    EXPECT_EQ(zone.t.store().Get("ForkliftLevel2durumu"), 1);
    EXPECT_TRUE(zone.t.store().HasPendingChanges());
}

TEST(CargoSystem, ALevelWithoutFinishPanelMarkerPlaneOrRewardLabelStillCompletes) {
    Zone zone;
    zone.cargo->finish = nullptr;
    zone.cargo->LoaderKargoNoktasiPlane = nullptr;
    zone.cargo->RewardText = nullptr;
    zone.t.store().Set("CraneLevelAc", 1);
    zone.Start(0);
    // A stone is used because it is the tag whose completion removes the marker plane, here null;
    // the second one goes through completion with the panels already hidden.
    zone.Deliver("tas");
    zone.Deliver("tas");
    EXPECT_EQ(zone.Completions(), 2);
    EXPECT_EQ(zone.t.store().Get("CraneLevel2durumu"), 1);
}

} // namespace
} // namespace kivrana
