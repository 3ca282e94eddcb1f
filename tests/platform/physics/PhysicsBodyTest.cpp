/*
 * Runs single rigid bodies and colliders on a headless engine and compares the outcome with
 * figures worked out by hand. Each fixture test makes its objects, lets frames or simulated
 * seconds pass, then reads the result from transforms, velocities, raycasts or collider bounds.
 * Where a test changes a transform, field or component while the engine runs, it lets time pass
 * again before checking, so the change has to reach the physics world by itself. Resting heights
 * are half sizes above a floor at y = 0, so a unit box rests at 0.5.
 */
#include "PhysicsTestSupport.h"

#include "platform/physics/BulletMath.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"

#include <cmath>
#include <random>

namespace kivrana::test {
namespace {

// Rotating first and converting after must give the same vector as converting both and letting
// Bullet rotate. The fixed seed repeats the same 50 samples on each run, so a failure can be
// reproduced.
TEST(PhysicsConversion, MirroredRotationsTurnMirroredVectorsAlike) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> u(-1.0f, 1.0f);
    for (int i = 0; i < 50; ++i) {
        Quaternion q = Quaternion::AngleAxis(u(rng) * 180.0f, Vector3(u(rng), u(rng), u(rng)));
        Vector3 v(u(rng), u(rng), u(rng));
        btVector3 ours = bt::Vec(q * v);
        btVector3 theirs = quatRotate(bt::Rot(q), bt::Vec(v));
        EXPECT_LT((ours - theirs).length(), 1e-5f);
        Quaternion back = bt::Rot(bt::Rot(q));
        EXPECT_LT(Quaternion::Angle(back, q), 0.05f);
    }
}

TEST_F(PhysicsTest, BodyFallsAsGravityPredicts) {
    GameObject* ball = Ball("ball", {0, 20, 0});
    Vector3 start = Pos(ball);
    t.RunFor(1.0); // 50 steps of 0.02 s
    float fall = start.y - Pos(ball).y;
    Rigidbody* rb = ball->GetComponent<Rigidbody>();
    // Semi-implicit Euler: after n steps the speed is n g dt and the drop g dt^2 n (n + 1) / 2.
    const int n = 50;
    const float dt = 0.02f;
    // With n = 50 and dt = 0.02 this is 9.81 * 0.0004 * 1275 = 5.003 m. The continuous formula
    // gives 4.905 m, about 0.1 m less, so the 0.01 m tolerance also pins the integration scheme
    // and the step length.
    EXPECT_NEAR(fall, 9.81f * dt * dt * n * (n + 1) / 2, 0.01f);
    EXPECT_NEAR(rb->Velocity().y, -9.81f * dt * n, 0.01f);
    EXPECT_NEAR(Pos(ball).x, 0, 1e-4f);
}

struct FlightCase {
    const char* name;
    bool useGravity;
    float drag;
    Vector3 launch;
    float expectedSpeedAfterOneSecond;
    float tolerance;
};

class PhysicsFlight : public PhysicsTest, public ::testing::WithParamInterface<FlightCase> {};

TEST_P(PhysicsFlight, VelocityFollowsGravityAndDrag) {
    const FlightCase& c = GetParam();
    GameObject* ball = Ball("ball", {0, 100, 0});
    Rigidbody* rb = ball->GetComponent<Rigidbody>();
    rb->useGravity = c.useGravity;
    rb->drag = c.drag;
    t.Frames(1);
    rb->SetVelocity(c.launch);
    t.RunFor(1.0);
    // One step of gravity adds 9.81 * 0.02 = 0.196 m/s, so the gravity row's tolerance of 0.3 lets
    // the measured second hold one step more or fewer than 50.
    EXPECT_NEAR(rb->Velocity().Magnitude(), c.expectedSpeedAfterOneSecond, c.tolerance) << c.name;
}

// Tests are named by index because the row names contain spaces, which GoogleTest does not accept
// in a test name; the row name goes into the failure message instead.
INSTANTIATE_TEST_SUITE_P(
    Physics, PhysicsFlight,
    ::testing::Values(FlightCase{"no gravity keeps its speed", false, 0, {3, 0, 4}, 5.0f, 0.01f},
                      // 50 steps each removing 2 * 0.02 of the speed: 5 / 1.04^50.
                      FlightCase{"drag slows it", false, 2, {3, 0, 4}, 5.0f * 0.1407f, 0.05f},
                      FlightCase{"gravity adds 9.81 m/s per second", true, 0, {0, 0, 0}, 9.81f, 0.3f}),
    [](const auto& param) { return "case" + std::to_string(param.index); });

TEST_F(PhysicsTest, KinematicPartMovedByItsTransformPushesADynamicBox) {
    Floor();
    GameObject* box = Box("box", {0, 0.5f, 0});
    GameObject* pusher = Box("pusher", {-2, 0.5f, 0});
    pusher->GetComponent<Rigidbody>()->isKinematic = true;
    t.RunFor(0.5);
    // The faces start 1 m apart, at -1.5 and -0.5, so the pusher meets the box after about 50 of
    // the 120 frames.
    for (int i = 0; i < 120; ++i) {
        pusher->GetTransform()->Translate({0.02f, 0, 0}, Space::World); // 1.2 m/s
        t.Frames(1);
    }
    EXPECT_NEAR(Pos(pusher).x, 0.4f, 1e-4f);
    EXPECT_GT(Pos(box).x, 1.3f); // pushed ahead of the pusher's front face at 0.9
    EXPECT_NEAR(Pos(box).y, 0.5f, 0.05f);
}

// The world box round each kind of collider: a body's part turned and moved off its centre, a
// static sphere, a trigger; and none for a collider outside any physics world.
TEST_F(PhysicsTest, ColliderBoundsAreTheWorldBoxRoundItsShape) {
    GameObject* body = Box("body", {1, 2, 3}, {2, 1, 1}, 5);
    body->GetComponent<Rigidbody>()->useGravity = false;
    body->GetTransform()->SetRotation(Quaternion::AngleAxis(45, Vector3::Up()));
    GameObject* part = t.Create("part", body->GetTransform());
    part->GetTransform()->SetLocalPosition({0, 0, 2}); // ahead along the body's own forward
    auto* partBox = part->AddComponent<BoxCollider>();
    partBox->size = {0.4f, 0.4f, 0.4f};
    GameObject* ball = t.Create("ball");
    ball->GetTransform()->SetPosition({0, 0, -4});
    auto* sphere = ball->AddComponent<SphereCollider>();
    sphere->radius = 0.5f;
    GameObject* zone = t.Create("zone");
    zone->GetTransform()->SetPosition({0, 1.5f, 10});
    auto* trigger = zone->AddComponent<BoxCollider>();
    trigger->size = {6, 3, 6};
    trigger->isTrigger = true;
    t.RunFor(0.02); // a body's shape is built at its first step

    struct Case {
        const char* name;
        const Collider* collider;
        Vector3 min, max;
    };
    const float turned = 1.5f / std::sqrt(2.0f); // half of a 2 x 1 box seen along a diagonal
    // The part sits 2 m along a forward axis turned by 45°, which gives 1.41 m on both X and Z.
    // Its 0.4 m cube turns with the body and so reaches 0.2 * 1.414 = 0.28 m to each side.
    const float ahead = 2 / std::sqrt(2.0f), partHalf = 0.2f * std::sqrt(2.0f);
    for (const Case& c : {Case{"turned body",
                               body->GetComponent<BoxCollider>(),
                               {1 - turned, 1.5f, 3 - turned},
                               {1 + turned, 2.5f, 3 + turned}},
                          Case{"part ahead of the body",
                               partBox,
                               {1 + ahead - partHalf, 1.8f, 3 + ahead - partHalf},
                               {1 + ahead + partHalf, 2.2f, 3 + ahead + partHalf}},
                          Case{"static sphere", sphere, {-0.5f, -0.5f, -4.5f}, {0.5f, 0.5f, -3.5f}},
                          Case{"trigger", trigger, {-3, 0, 7}, {3, 3, 13}}}) {
        SCOPED_TRACE(c.name);
        Vector3 min, max;
        ASSERT_TRUE(c.collider->WorldBounds(&min, &max));
        EXPECT_LT(Vector3::Distance(min, c.min), 0.02f) << min.x << " " << min.y << " " << min.z;
        EXPECT_LT(Vector3::Distance(max, c.max), 0.02f) << max.x << " " << max.y << " " << max.z;
    }

    // This second engine is never given a PhysicsModule, unlike t, so false here means there is no
    // world to take a box from.
    TestEngine bare;
    auto* alone = bare.Create("alone")->AddComponent<BoxCollider>();
    Vector3 min, max;
    EXPECT_FALSE(alone->WorldBounds(&min, &max));
}

TEST_F(PhysicsTest, StaticColliderFollowsItsTransform) {
    GameObject* wall = t.Create("wall");
    wall->AddComponent<BoxCollider>();
    t.Frames(1);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, Vector3::Down(), 20, &hit));
    EXPECT_NEAR(hit.point.y, 0.5f, 1e-3f);
    wall->GetTransform()->SetPosition({5, 0, 0});
    t.Frames(2);
    // The miss at the old spot matters as much as the hit at the new one: it shows that the shape
    // moved and left no copy behind.
    EXPECT_FALSE(Physics::Raycast({0, 10, 0}, Vector3::Down(), 20, &hit));
    ASSERT_TRUE(Physics::Raycast({5, 10, 0}, Vector3::Down(), 20, &hit));
    EXPECT_EQ(hit.collider, wall->GetComponent<BoxCollider>());
}

TEST_F(PhysicsTest, DynamicBodyMovedByCodeTeleportsAndRestsWhereItLands) {
    Floor();
    GameObject* box = Box("box", {0, 0.5f, 0});
    t.RunFor(0.5);
    // The simulation keeps its own pose for a dynamic body, and the transform's new position has
    // to win over it; otherwise the box would end at x = 0. The fall from 3 to 0.5 takes about 0.7
    // s.
    box->GetTransform()->SetPosition({10, 3, 0});
    t.RunFor(2.0);
    EXPECT_NEAR(Pos(box).x, 10, 0.01f);
    EXPECT_NEAR(Pos(box).y, 0.5f, 0.02f);
}

TEST_F(PhysicsTest, ChildCollidersFormOneBodyAndFollowPartsMovedByCode) {
    Floor();
    GameObject* truck = Box("truck", {0, 0.5f, 0}, {2, 1, 4}, 100);
    GameObject* boom = t.Create("boom", truck->GetTransform());
    boom->GetTransform()->SetLocalPosition({0, 1.5f, 0});
    // It has no Rigidbody of its own, so its collider joins the truck's body. The centre is at 0.5
    // + 1.5 = 2 and the half height is 1, which puts the top at the 3.0 the ray finds.
    boom->AddComponent<BoxCollider>()->size = {0.5f, 2, 0.5f};
    t.RunFor(1.0);
    EXPECT_NEAR(Pos(truck).y, 0.5f, 0.02f); // the boom rides on the truck, not on the floor
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, Vector3::Down(), 20, &hit));
    EXPECT_EQ(hit.collider, boom->GetComponent<BoxCollider>());
    EXPECT_EQ(hit.rigidbody, truck->GetComponent<Rigidbody>());
    EXPECT_NEAR(hit.point.y, 3.0f, 0.02f);
    // Moving only the child must shift its shape within the running body: the top goes to 0.5 +
    // 2.5 + 1 = 4.
    boom->GetTransform()->SetLocalPosition({0, 2.5f, 0});
    t.Frames(2);
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, Vector3::Down(), 20, &hit));
    EXPECT_NEAR(hit.point.y, 4.0f, 0.02f);
}

TEST_F(PhysicsTest, BodyAddedAtRunTimeTakesOverTheStaticCollider) {
    Floor();
    GameObject* crate = t.Create("crate");
    crate->GetTransform()->SetPosition({0, 3, 0});
    crate->AddComponent<BoxCollider>();
    t.RunFor(0.5);
    EXPECT_NEAR(Pos(crate).y, 3, 1e-5f); // static so far
    crate->AddComponent<Rigidbody>();
    t.RunFor(2.0);
    EXPECT_NEAR(Pos(crate).y, 0.5f, 0.02f);
    Destroy(crate->GetComponent<Rigidbody>());
    t.Frames(1);
    crate->GetTransform()->SetPosition({0, 5, 0});
    t.RunFor(1.0);
    // A crate that was still simulated would have fallen the 4.5 m to the floor in about 0.96 s.
    EXPECT_NEAR(Pos(crate).y, 5, 1e-5f); // static again
}

TEST_F(PhysicsTest, KinematicSwitchHoldsTheBodyWhereCodePutsIt) {
    Floor();
    GameObject* hook = Ball("hook", {0, 5, 0});
    Rigidbody* rb = hook->GetComponent<Rigidbody>();
    t.RunFor(0.5);
    // The ball has been falling for 0.5 s and moves at about 4.9 m/s here. That speed must be gone
    // once the body is kinematic, hence the comparison with 0 below.
    rb->isKinematic = true;
    hook->GetTransform()->SetPosition({1, 4, 1});
    t.RunFor(1.0);
    EXPECT_LT(Vector3::Distance(Pos(hook), {1, 4, 1}), 1e-4f);
    EXPECT_EQ(rb->Velocity().Magnitude(), 0);
    rb->isKinematic = false;
    t.RunFor(2.0);
    EXPECT_NEAR(Pos(hook).y, 0.5f, 0.02f);
}

TEST_F(PhysicsTest, FrozenRotationStaysUprightWhenPushedOffCentre) {
    GameObject* cam = Box("camera", {0, 0, 0});
    Rigidbody* rb = cam->GetComponent<Rigidbody>();
    rb->useGravity = false;
    rb->freezeRotation = true;
    t.Frames(1);
    // The impulse acts 1 m off the centre, so it would spin a free body about Y. On 1 kg it gives
    // 50 m/s, about 25 m in the half second, well past the 10 m checked.
    rb->AddForceAtPosition({0, 0, 50}, {1, 0, 0}, ForceMode::Impulse);
    t.RunFor(0.5);
    EXPECT_LT(Quaternion::Angle(cam->GetTransform()->Rotation(), Quaternion::Identity()), 1e-3f);
    EXPECT_GT(Pos(cam).z, 10.0f);
}

TEST_F(PhysicsTest, CentreOfMassSetAtRunTimeTipsTheBody) {
    Floor();
    GameObject* post = t.Create("post");
    post->GetTransform()->SetPosition({0, 1, 0});
    post->AddComponent<CapsuleCollider>();
    Rigidbody* rb = post->AddComponent<Rigidbody>();
    t.RunFor(1.0);
    EXPECT_LT(Quaternion::Angle(post->GetTransform()->Rotation(), Quaternion::Identity()), 1.0f);
    rb->centerOfMass = {0.6f, 0, 0}; // outside the round foot: it must topple towards +X
    t.RunFor(3.0);
    EXPECT_GT(Quaternion::Angle(post->GetTransform()->Rotation(), Quaternion::Identity()), 60.0f);
    EXPECT_GT(Pos(post).x, 0.3f);
}

// A body told to ignore another drops through it, the pair's resting contact included; told to
// stop, it lands on it again. A body switched off and on keeps ignoring, and one destroyed leaves
// nothing behind in the other.
TEST_F(PhysicsTest, IgnoredBodiesPassThroughEachOtherUntilToldToStop) {
    Floor();
    GameObject* table = Box("table", {0, 0.5f, 0}, {4, 1, 4}, 100);
    GameObject* cup = Box("cup", {0, 1.25f, 0}, {0.5f, 0.5f, 0.5f});
    Rigidbody* top = table->GetComponent<Rigidbody>();
    Rigidbody* held = cup->GetComponent<Rigidbody>();
    t.RunFor(1.0);
    ASSERT_NEAR(Pos(cup).y, 1.25f, 0.02f) << "resting on the table";
    held->IgnoreCollision(*top);
    t.RunFor(1.5);
    EXPECT_NEAR(Pos(cup).y, 0.25f, 0.02f) << "through the table onto the floor";
    EXPECT_NEAR(Pos(table).y, 0.5f, 0.02f);

    cup->GetTransform()->SetPosition({0, 2, 0});
    cup->SetActive(false);
    cup->SetActive(true);
    t.RunFor(1.5);
    EXPECT_NEAR(Pos(cup).y, 0.25f, 0.02f) << "still ignoring after a switch off and on";

    // Lifted clear before contact returns, since the cup at y = 0.25 lies inside the table, which
    // fills 0 to 1. The next call is made on the other body of the pair, so the setting must work
    // from either side.
    cup->GetTransform()->SetPosition({0, 2, 0});
    top->IgnoreCollision(*held, false);
    t.RunFor(1.5);
    EXPECT_NEAR(Pos(cup).y, 1.25f, 0.02f) << "on the table again";

    held->IgnoreCollision(*top);
    Destroy(table);
    t.Frames(2);
    // An ignore entry that outlived the table could match a body made later, so the cup has to
    // land on this one: top at 1 plus the cup's half height 0.25.
    GameObject* shelf = Box("shelf", {0, 0.5f, 3}, {1, 1, 1});
    cup->GetTransform()->SetPosition({0, 1.5f, 3});
    t.RunFor(1.5);
    EXPECT_NEAR(Pos(cup).y, 1.25f, 0.02f) << "a new body meets it";
    EXPECT_NEAR(Pos(shelf).y, 0.5f, 0.02f);
}

} // namespace
} // namespace kivrana::test
