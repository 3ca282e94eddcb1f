// The site fixtures of the backhoe line's levels, played in the "Levels" scene with real physics:
// the sand pool fills from the level's own sand, the direction signs turn as the machine passes
// them, the zone marker pulses; and every driven machine carries what the signs answer to.

#include "levels/LevelChecks.h"
#include "missions/CargoSystem.h"
#include "missions/SandPoolSystem.h"
#include "missions/YonTabelasiControl.h"
#include "platform/canvas/Button.h"
#include "platform/canvas/HoldButton.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneLoader.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsModule.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace kivrana::test {
namespace {

class ExcavatorLevel : public ::testing::Test {
protected:
    ExcavatorLevel() { t.engine().AddModule(std::make_unique<PhysicsModule>()); }

    void Start(int n) {
        t.store().Set("ExcavatorLevelAc", n);
        t.store().Set("control_layout", 1); // the hold buttons
        std::string error;
        ASSERT_TRUE(t.engine().LoadSceneNow("Levels", &error)) << error;
        t.RunFor(1.5);
        group_ = t.engine().FindShown("ExcavatorLevel" + std::to_string(n));
        ASSERT_NE(group_, nullptr);
    }
    std::vector<GameObject*> All(const std::function<bool(GameObject*)>& which) const {
        std::vector<GameObject*> out;
        Walk(group_, [&](GameObject* o) {
            if (which(o)) {
                out.push_back(o);
            }
        });
        return out;
    }
    std::vector<GameObject*> Tagged(const std::string& tag) const {
        return All([&](GameObject* o) { return o->CompareTag(tag); });
    }
    GameObject* Named(const std::string& name) const {
        std::vector<GameObject*> found = All([&](GameObject* o) { return o->Name() == name; });
        EXPECT_EQ(found.size(), 1u) << name;
        return found.empty() ? nullptr : found[0];
    }
    // Puts a piece of the level at a point, as if the bucket had tipped it there.
    void Place(GameObject* piece, const Vector3& at) {
        piece->GetTransform()->SetPosition(at);
        piece->GetComponent<Rigidbody>()->SetVelocity({0, 0, 0});
    }
    // Pairs of heaps shown; each row's shown heaps start at heap 1 and the rows keep step.
    static int PairsShown(const SandPoolSystem& pool) {
        int pairs = 0;
        for (size_t k = 1; k <= 10; ++k) {
            const bool a = pool.SandGroupA[k]->ActiveSelf();
            EXPECT_EQ(a, pool.SandGroupB[k]->ActiveSelf()) << "pair " << k;
            EXPECT_TRUE(!a || pairs == int(k) - 1) << "pair " << k << " before an earlier one";
            pairs += a ? 1 : 0;
        }
        return pairs;
    }

    TestEngine t;

private:
    GameObject* group_ = nullptr;
};

TEST_F(ExcavatorLevel, SandTippedIntoThePoolOfLevelSevenShowsAllTwentyHeapsPairByPair) {
    Start(7);
    auto* pool = Named("SandPool")->GetComponent<SandPoolSystem>();
    ASSERT_NE(pool, nullptr);
    std::vector<GameObject*> sand = Tagged("SandPool");
    ASSERT_GE(sand.size(), 2u) << "the level brings its sand";
    std::vector<GameObject*> stones = Tagged("tas");
    ASSERT_FALSE(stones.empty());
    EXPECT_EQ(PairsShown(*pool), 0) << "the sand lies outside the pool at the start";
    const Vector3 inPool = pool->GetTransform()->Position() + Vector3{0, 1, 0};

    // A stone in the pool is not sand.
    Place(stones[0], inPool);
    t.RunFor(2.5);
    EXPECT_EQ(PairsShown(*pool), 0);

    Place(sand[0], inPool + Vector3{1, 0, 0});
    t.RunFor(1.1);
    const int early = PairsShown(*pool);
    EXPECT_GE(early, 4);
    EXPECT_LE(early, 6);
    t.RunFor(1.0);
    EXPECT_EQ(PairsShown(*pool), 10) << "all twenty heaps 2.1 s after the sand went in";

    // Sand on the truck bed's zone counts nothing and stays where it fell.
    std::vector<GameObject*> zone =
        All([](GameObject* o) { return o->GetComponent<CargoSystem>() != nullptr; });
    ASSERT_EQ(zone.size(), 1u);
    Ref<GameObject> onBed(sand[1]);
    Place(sand[1], zone[0]->GetTransform()->Position() + Vector3{0, 1, 0});
    t.RunFor(1.5);
    EXPECT_EQ(t.store().Get("sayi"), 0);
    EXPECT_TRUE(onBed);
    EXPECT_TRUE(bool(zone[0]->GetComponent<CargoSystem>()->LoaderKargoNoktasiPlane));
}

// Levels 7 to 9: straight ahead of the loader a pit lies across the only gap of a barrier. Driven
// at it, the loader does not get across while it is empty; once sand has gone in, it drives over.
class ExcavatorPitLevel : public ExcavatorLevel,
                          public ::testing::WithParamInterface<std::tuple<int, bool>> {};

TEST_P(ExcavatorPitLevel, TheLoaderCrossesThePitOnlyOnceSandHasFilledIt) {
    const auto [n, filled] = GetParam();
    Start(n);
    GameObject* pool = Named("SandPool");
    GameObject* backhoe = Named("Backhoe");
    ASSERT_TRUE(pool && backhoe);
    const Vector3 pit = pool->GetTransform()->Position();
    const float beyond = pit.z + 11; // on the far side, down its ramp
    ASSERT_NEAR(pit.x, backhoe->GetTransform()->Position().x, 0.5f) << "straight ahead";
    for (GameObject* stone : Tagged("tas")) {
        EXPECT_GT(stone->GetTransform()->Position().z, beyond) << "the stones lie beyond the pit";
    }
    EXPECT_GT(Named("DeliveryZone")->GetTransform()->Position().z, beyond) << "and so does the bed";
    if (filled) {
        std::vector<GameObject*> sand = Tagged("SandPool");
        ASSERT_FALSE(sand.empty());
        Place(sand[0], pit + Vector3{0, 1, 0});
        t.RunFor(2.5);
        ASSERT_EQ(PairsShown(*pool->GetComponent<SandPoolSystem>()), 10);
    }
    // The front bucket curled up off the ground, as for any drive.
    Named("ShowLoaderLegs")->GetComponent<Button>()->Press();
    auto* raise = Named("kaldirbuton")->GetComponent<HoldButton>();
    PointerEvent thumb;
    raise->OnPointerDown(thumb);
    t.RunFor(1.5);
    raise->OnPointerUp(thumb);
    Input& in = t.engine().GetInput();
    in.SetAxisSource("touch", "Vertical", 0.6f);
    for (int f = 0; f < 60 * 30 && backhoe->GetTransform()->Position().z < beyond; ++f) {
        t.Frames(1);
    }
    in.SetAxisSource("touch", "Vertical", 0);
    const float z = backhoe->GetTransform()->Position().z;
    if (filled) {
        EXPECT_GT(z, beyond) << "over the filled pit";
    } else {
        EXPECT_LT(z, pit.z + 3) << "held in the empty pit";
        EXPECT_GT(z, pit.z - 5) << "after driving up to it";
    }
}

INSTANTIATE_TEST_SUITE_P(SandPitLevels, ExcavatorPitLevel,
                         ::testing::Combine(::testing::Range(7, 10), ::testing::Bool()));

// The master levels: the signs stand in the barrier's gap, straight ahead of the machine.
class ExcavatorSignLevel : public ExcavatorLevel, public ::testing::WithParamInterface<int> {};

TEST_P(ExcavatorSignLevel, DrivingPastTheSignsTurnsThemFromTheFirstHeapToTheSecond) {
    Start(GetParam());
    auto* signs = Named("DirectionSigns")->GetComponent<YonTabelasiControl>();
    ASSERT_NE(signs, nullptr);
    GameObject* backhoe = Named("Backhoe");
    ASSERT_NE(backhoe, nullptr);
    const Vector3 at = signs->GetTransform()->Position();
    GameObject* toSecond = signs->YonTabelasiGrup1OpenController.Get();
    GameObject* toFirst = signs->YonTabelasiGrup2CloseController.Get();
    ASSERT_TRUE(toSecond && toFirst);
    EXPECT_FALSE(toSecond->ActiveSelf());
    EXPECT_TRUE(toFirst->ActiveSelf());

    // Each group's arrows point at its heap: the first heap's stones on one side, the second's on the other.
    Vector3 first, second;
    int nFirst = 0, nSecond = 0;
    float farthest = 0; // sideways from the signs
    for (GameObject* stone : Tagged("tas")) {
        const Vector3 p = stone->GetTransform()->Position();
        farthest = std::max(farthest, std::fabs(p.x - at.x));
        (p.x < at.x ? first : second) += p;
        (p.x < at.x ? nFirst : nSecond) += 1;
    }
    ASSERT_GT(nFirst, 0);
    ASSERT_GT(nSecond, 0);
    const int needed = Named("DeliveryZone")->GetComponent<CargoSystem>()->kargosayisi;
    EXPECT_LT(nFirst, needed) << "the first heap alone does not finish the level";
    EXPECT_LT(nSecond, needed) << "nor does the second";
    first = first * (1.0f / float(nFirst));
    second = second * (1.0f / float(nSecond));
    auto pointsAt = [&](GameObject* group, const Vector3& heap) {
        int arrows = 0;
        Walk(group, [&](GameObject* o) {
            if (o->Name() == "SignArrow") {
                ++arrows;
                const Vector3 way{heap.x - at.x, 0, heap.z - at.z};
                EXPECT_GT(Vector3::Dot(o->GetTransform()->Up(), way.Normalized()), 0.5f) << group->Name();
            }
        });
        EXPECT_EQ(arrows, 2) << group->Name() << ": one on each face";
    };
    pointsAt(toFirst, first);
    pointsAt(toSecond, second);

    // The barrier's gap lies within the signs' band, so no way from the first heap to the zone misses it.
    auto* band = signs->GetGameObject()->GetComponent<BoxCollider>();
    ASSERT_TRUE(band && band->isTrigger);
    std::vector<GameObject*> barrier = All([](GameObject* o) { return o->Name() == "Barrier"; });
    ASSERT_EQ(barrier.size(), 2u);
    for (GameObject* wall : barrier) {
        const Vector3 p = wall->GetTransform()->Position();
        const Vector3 size = wall->GetComponent<BoxCollider>()->size;
        const float inner = std::fabs(p.x - at.x) - size.x / 2;
        EXPECT_LE(inner, band->size.x / 2) << "a way round the band at x " << p.x;
        EXPECT_GT(inner, 1.5f) << "the machine fits through the gap";
        EXPECT_LE(std::fabs(p.z - at.z), band->size.z / 2);
        EXPECT_GT(std::fabs(p.x - at.x) + size.x / 2, farthest + 5) << "the barrier reaches past the heaps";
    }

    Input& in = t.engine().GetInput();
    in.SetAxisSource("touch", "Vertical", 0.6f);
    auto driveUntil = [&](float z) {
        for (int f = 0; f < 60 * 30 && backhoe->GetTransform()->Position().z < z; ++f) {
            t.Frames(1);
        }
    };
    driveUntil(at.z - 4);
    EXPECT_TRUE(toFirst->ActiveSelf()) << "nothing switches before the machine gets there";
    EXPECT_FALSE(toSecond->ActiveSelf());
    driveUntil(at.z + 3);
    in.SetAxisSource("touch", "Vertical", 0);
    ASSERT_GT(backhoe->GetTransform()->Position().z, at.z + 3) << "the machine drove past the signs";
    EXPECT_TRUE(toSecond->ActiveSelf());
    EXPECT_FALSE(toFirst->ActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(MasterLevels, ExcavatorSignLevel, ::testing::Range(17, 21));

TEST_F(ExcavatorLevel, TheZoneMarkerPulsesInTheLevelsGreen) {
    Start(2);
    GameObject* plane = Named("LoaderKargoNoktasiPlane");
    ASSERT_NE(plane, nullptr);
    auto* renderer = plane->GetComponent<MeshRenderer>();
    float lo = 1, hi = 0;
    for (int f = 0; f < 2 * 96; ++f) {
        t.Frames(1);
        const Color c = renderer->DrawMaterial(0).color;
        ASSERT_NEAR(c.g, 200.0f / 255.0f, 1e-3f) << "the colour stays the level's";
        lo = std::min(lo, c.a);
        hi = std::max(hi, c.a);
    }
    EXPECT_NEAR(hi, 0.6f, 0.01f);
    EXPECT_NEAR(lo, 0.3f, 0.01f);
}

// What the signs answer to: one tagged collider per machine, inside the chassis box and on the
// machine's own body, so the body's bounds, mass and contacts are those it had without it.
TEST(MachineTemplates, EachDrivenMachineCarriesTheSignTagInsideItsChassis) {
    TestEngine t;
    for (const char* path : {"Backhoe/Backhoe", "Forklift/Forklift", "Demolition/Demolition"}) {
        SCOPED_TRACE(path);
        std::string error;
        GameObject* machine = t.engine().Prefabs().Get(path, &error);
        ASSERT_NE(machine, nullptr) << error;
        std::vector<GameObject*> readers;
        Walk(machine, [&](GameObject* o) {
            if (o->CompareTag("YonTabelasiControl")) {
                readers.push_back(o);
            }
        });
        ASSERT_EQ(readers.size(), 1u);
        GameObject* reader = readers[0];
        ASSERT_EQ(reader->GetTransform()->Parent(), machine->GetTransform());
        EXPECT_EQ(reader->GetComponent<Rigidbody>(), nullptr);
        auto* box = reader->GetComponent<BoxCollider>();
        ASSERT_NE(box, nullptr);
        EXPECT_FALSE(box->isTrigger) << "a trigger does not meet the signs' trigger";
        auto* chassis = machine->GetComponent<BoxCollider>();
        ASSERT_NE(chassis, nullptr);
        const Vector3 c = reader->GetTransform()->LocalPosition() + box->center - chassis->center;
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_LE(std::fabs(c[axis]) + box->size[axis] / 2, chassis->size[axis] / 2 - 0.05f)
                << "axis " << axis;
        }
    }
}

} // namespace
} // namespace kivrana::test
