/*
 * Checks joints by hanging, shoving and carrying bodies and measuring how far they stray. The hook
 * tests share one rig, built by the fixture but joined only when a test calls Release, after which
 * the hook drops until the cable is taut. Cable length is measured from a fixed pivot to the
 * hook's anchor, so it stays meaningful while the hook swings. Limits, partners and joints are
 * also changed after the simulation has started.
 */
#include "PhysicsTestSupport.h"

#include "platform/physics/ConfigurableJoint.h"
#include "platform/physics/ConstantForce.h"
#include "platform/physics/FixedJoint.h"

#include <algorithm>
#include <cmath>

namespace kivrana::test {
namespace {

using Motion = ConfigurableJointMotion;

// A kinematic boom head at y = 10 and a 1 kg hook hanging from it as the crane makes it: X and Z
// locked, Y limited, no turning about Y.
class PhysicsHookTest : public PhysicsTest {
protected:
    // Members are initialised in declaration order, so rig has to stay declared ahead of boom and
    // hook, which are read from it.
    PhysicsHookTest() : rig(MakeBoomAndHook()), boom(rig.boom), hook(rig.hook) {
        hookBody = hook->GetComponent<Rigidbody>();
    }
    ConfigurableJoint* Release(float limit) { return Hang(rig, limit); }
    Vector3 Anchor() const { return hook->GetTransform()->TransformPoint({0, 0.62f, 0}); }
    // Drop of the joint anchor below where the hook was released.
    float Drop() const { return kPivot.y - Anchor().y; }
    // The hook's start height 9 plus the anchor offset 0.62 that Hang sets. This is where the
    // anchor lies on release, so Drop starts at 0.
    static constexpr Vector3 kPivot{0, 9.62f, 0};

    BoomAndHook rig;
    GameObject* boom;
    GameObject* hook;
    Rigidbody* hookBody;
};

TEST_F(PhysicsHookTest, HookOnALimitedAxisHangsAtTheLimitAndSwings) {
    Release(2.0f);
    t.RunFor(3.0);
    EXPECT_NEAR(Drop(), 2.0f, 0.05f);
    EXPECT_LT(std::fabs(Pos(hook).x) + std::fabs(Pos(hook).z), 0.01f);
    hookBody->SetVelocity({2, 0, 0}); // a shove: it swings on its cable about the boom head
    float reach = 0;
    for (int i = 0; i < 120; ++i) {
        t.Frames(1);
        float cable = Vector3::Distance(Anchor(), kPivot);
        EXPECT_LE(cable, 2.0f * 1.05f) << "frame " << i;
        EXPECT_GE(cable, 2.0f * 0.9f) << "frame " << i;
        reach = std::max(reach, std::fabs(Anchor().x));
        EXPECT_LT(std::fabs(Anchor().z), 0.01f);
    }
    // Without this, a hook hanging still would pass the cable checks above.
    EXPECT_GT(reach, 0.3f);
}

TEST_F(PhysicsHookTest, LimitSetAtRunTimeLowersAndHoistsTheHook) {
    ConfigurableJoint* j = Release(1.0f);
    t.RunFor(2.0);
    EXPECT_NEAR(Drop(), 1.0f, 0.05f);
    j->SetLinearLimit(4.0f);
    t.RunFor(3.0);
    EXPECT_NEAR(Drop(), 4.0f, 0.1f);
    // Code may pass a negative limit, while a scene file holding one is refused, as
    // PhysicsSceneFileTest checks.
    j->SetLinearLimit(-0.01f); // hoisted one step past zero: treated as zero
    t.RunFor(3.0);
    EXPECT_NEAR(Drop(), 0.0f, 0.05f);
}

TEST_F(PhysicsHookTest, TenTimesHeavierLoadStaysWithinFivePercentOfTheLimit) {
    Release(3.0f);
    // The load's top and the hook's underside both lie at y = 8.85, so the centres are 0.65 m
    // apart; the 0.7 m check at the end leaves 0.05 m of stretch.
    GameObject* load = Box("load", {0, 8.35f, 0}, {1, 1, 1}, 10);
    auto* sling = load->AddComponent<FixedJoint>();
    sling->connectedBody = hookBody;
    t.RunFor(1.0);
    load->GetComponent<Rigidbody>()->SetVelocity({2, 0, 0}); // and a shove
    for (int i = 0; i < 300; ++i) {
        t.Frames(1);
        ASSERT_LE(Vector3::Distance(Anchor(), kPivot), 3.0f * 1.05f) << "frame " << i;
        ASSERT_LT(Pos(load).Magnitude(), 100.0f);
    }
    EXPECT_NEAR(Drop(), 3.0f, 0.15f);
    EXPECT_LT(Vector3::Distance(Pos(load), Pos(hook)), 0.7f); // the sling holds
}

TEST_F(PhysicsHookTest, StowingDestroysTheJointAndTheHookFollowsItsTransform) {
    Release(2.0f);
    t.RunFor(2.0);
    Destroy(hook->GetComponent<ConfigurableJoint>());
    hookBody->isKinematic = true;
    hook->GetTransform()->SetPosition({0, 9, 0});
    t.RunFor(1.0);
    EXPECT_LT(Vector3::Distance(Pos(hook), {0, 9, 0}), 1e-4f);
    EXPECT_EQ(hook->GetComponent<ConfigurableJoint>(), nullptr);
}

TEST_F(PhysicsHookTest, ConnectedBodyDestroyedLeavesAnInertJoint) {
    ConfigurableJoint* j = Release(1.0f);
    boom->GetComponent<Rigidbody>()->isKinematic = false;
    boom->GetComponent<Rigidbody>()->useGravity = false;
    t.RunFor(1.0);
    ASSERT_TRUE(j->IsActing());
    Destroy(boom);
    t.RunFor(1.0);
    EXPECT_FALSE(j->IsActing());
    EXPECT_LT(Pos(hook).y, 5.0f); // falls freely
}

TEST_F(PhysicsHookTest, ReconnectingToNothingHoldsTheJointWhereItStands) {
    ConfigurableJoint* j = Release(0.5f);
    // Set before the first step, so the hook is held at zero drop and does not sink to the 0.5
    // limit.
    j->yMotion = Motion::Locked;
    t.RunFor(1.0);
    j->SetConnectedBody(nullptr);
    // A joint still tied to the boom would drag the hook 5 m along X.
    boom->GetTransform()->SetPosition({5, 10, 0}); // the old partner goes away
    t.RunFor(1.0);
    Vector3 held = Pos(hook);
    t.RunFor(2.0);
    EXPECT_LT(Vector3::Distance(Pos(hook), held), 0.02f);
    EXPECT_NEAR(Pos(hook).x, 0, 0.02f);
}

TEST_F(PhysicsTest, FixedJointCarriesABody) {
    GameObject* carrier = Box("carrier", {0, 2, 0});
    carrier->GetComponent<Rigidbody>()->isKinematic = true;
    GameObject* load = Box("load", {0, 0.5f, 0}, Vector3::One(), 20);
    load->AddComponent<FixedJoint>()->connectedBody = carrier->GetComponent<Rigidbody>();
    t.Frames(2);
    for (int i = 0; i < 120; ++i) {
        carrier->GetTransform()->Translate({0.02f, 0.01f, 0}, Space::World);
        t.Frames(1);
    }
    Vector3 offset = Pos(load) - Pos(carrier);
    EXPECT_LT(Vector3::Distance(offset, {0, -1.5f, 0}), 0.05f);
}

TEST_F(PhysicsTest, ConstantForceAppliesEveryStep) {
    GameObject* balloon = Ball("balloon", {0, 5, 0}, 0.5f, 2.0f);
    auto* lift = balloon->AddComponent<ConstantForce>();
    lift->force = {0, 2.0f * 9.81f, 0};
    lift->relativeForce = {1, 0, 0}; // 0.5 m/s² along the body's X
    t.RunFor(2.0);
    // The lift of 19.62 N cancels gravity on 2 kg. Missing it for even one step would drop the
    // ball by at least 9.81 * 0.02 * 0.02 = 0.004 m, more than the 0.001 m allowed.
    EXPECT_NEAR(Pos(balloon).y, 5.0f, 1e-3f);
    EXPECT_NEAR(balloon->GetComponent<Rigidbody>()->Velocity().x, 0.5f * 2.0f, 0.05f);
}

} // namespace
} // namespace kivrana::test
