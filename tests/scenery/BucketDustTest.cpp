#include "scenery/BucketDust.h"

#include "platform/physics/PhysicsTestSupport.h"

#include <string>

namespace kivrana::test {
namespace {

struct Case {
    const char* name;
    float height;   // of the lip over the floor, m
    float tilt;     // degrees about X from the mouth facing up
    bool turning;   // 90 degrees a second
    bool onMachine; // the machine's own body right under the lip
    BucketDust::Work expected;
};

// A machine over a floor whose top is at y = 0, with a bucket at the case's height; the dust sits at
// the bucket's origin, its up axis the bucket's mouth.
class BucketDustTest : public PhysicsTest, public ::testing::WithParamInterface<Case> {
protected:
    BucketDustTest() {
        Floor();
        machine = t.Create("Machine");
        if (GetParam().onMachine) {
            GameObject* deck = t.Create("Deck", machine->GetTransform());
            deck->GetTransform()->SetPosition({0, GetParam().height - 0.2f, 0});
            deck->AddComponent<BoxCollider>()->size = {2, 0.2f, 2};
        }
        bucket = t.Create("Bucket", machine->GetTransform());
        bucket->GetTransform()->SetLocalPosition({0, GetParam().height, 0});
        bucket->GetTransform()->SetLocalEulerAngles({GetParam().tilt, 0, 0});
        GameObject* lip = t.Create("Lip", bucket->GetTransform());
        dust = lip->AddComponent<ParticleSystem>();
        watcher = lip->AddComponent<BucketDust>();
        watcher->bucket = bucket->GetTransform();
        watcher->machine = machine->GetTransform();
        watcher->dust = dust;
        t.RunFor(0.2);
    }

    GameObject *machine = nullptr, *bucket = nullptr;
    ParticleSystem* dust = nullptr;
    BucketDust* watcher = nullptr;
};

TEST_P(BucketDustTest, DustWhereTheBucketDigsOrDumps) {
    const Case& c = GetParam();
    float angle = c.tilt;
    for (int frame = 0; frame < 30; ++frame) {
        if (c.turning) {
            angle += 1.5f;
            bucket->GetTransform()->SetLocalEulerAngles({angle, 0, 0});
        }
        t.Frames(1);
        ASSERT_EQ(watcher->Doing(), c.expected) << "frame " << frame;
    }
    const bool dusty = c.expected != BucketDust::Work::None;
    EXPECT_EQ(dust->Pool().Alive() > 0, dusty);
    if (dusty) {
        t.RunFor(2.0);
        EXPECT_EQ(watcher->Doing(), BucketDust::Work::None) << "the bucket stopped";
        EXPECT_EQ(dust->Pool().Alive(), 0) << "the dust settled";
    }
}

using Work = BucketDust::Work;
INSTANTIATE_TEST_SUITE_P(
    Moves, BucketDustTest,
    ::testing::Values(Case{"TurningInTheGroundDigs", 0.2f, 0, true, false, Work::Digging},
                      Case{"TurningMouthDownInTheGroundDigs", 0.2f, 150, true, false, Work::Digging},
                      Case{"StandingInTheGroundDoesNothing", 0.2f, 0, false, false, Work::None},
                      Case{"TurningMouthDownAloftDumps", 3.0f, 150, true, false, Work::Dumping},
                      Case{"StandingMouthDownAloftDoesNothing", 3.0f, 150, false, false, Work::None},
                      Case{"TurningMouthUpAloftDoesNothing", 3.0f, 0, true, false, Work::None},
                      Case{"TurningOverTheMachinesOwnBodyDoesNotDig", 3.0f, 0, true, true, Work::None}),
    [](const ::testing::TestParamInfo<Case>& param) { return std::string(param.param.name); });

} // namespace
} // namespace kivrana::test
