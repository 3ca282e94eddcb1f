/*
 * Checks which enter and exit calls trigger colliders deliver and what a raycast reports. The
 * trigger tests let a body cross, vanish or switch off inside a volume and compare the whole call
 * list of a TriggerLog, so a missing and a doubled call both fail. The raycast test builds one
 * fixed scene per case and sends one ray from a table through it. Run times and distances are
 * worked out from speeds and sizes, so they have to be changed together.
 */
#include "PhysicsTestSupport.h"

#include "platform/core/Register.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"

#include <string>
#include <vector>

namespace kivrana::test {
namespace {

// Records the trigger calls its object gets, with the other collider's object's tag.
class TriggerLog : public Component {
public:
    std::vector<std::string> calls;
    void OnTriggerEnter(Collider& other) override {
        // The tag is copied into the string during the call, so the log stays readable after the
        // other object is destroyed.
        calls.push_back("enter " + other.GetGameObject()->Tag());
    }
    void OnTriggerExit(Collider& other) override { calls.push_back("exit " + other.GetGameObject()->Tag()); }
};

class PhysicsTriggerTest : public PhysicsTest {
protected:
    GameObject* Zone(const Vector3& at) {
        GameObject* zone = t.Create("zone");
        zone->SetTag("Zone");
        zone->GetTransform()->SetPosition(at);
        auto* box = zone->AddComponent<BoxCollider>();
        box->size = {2, 2, 2};
        box->isTrigger = true;
        zoneLog = zone->AddComponent<TriggerLog>();
        return zone;
    }
    // A weightless ball sliding along +X through the zone at 2 m/s.
    GameObject* Cargo(const std::string& tag, const Vector3& at) {
        GameObject* ball = Ball("cargo", at, 0.25f);
        ball->SetTag(tag);
        ball->GetComponent<Rigidbody>()->useGravity = false;
        cargoLog = ball->AddComponent<TriggerLog>();
        return ball;
    }
    TriggerLog* zoneLog = nullptr;
    TriggerLog* cargoLog = nullptr;
};

TEST_F(PhysicsTriggerTest, BodyCrossingAZoneEntersAndLeavesOnceWithItsTag) {
    Zone({0, 0, 0});
    GameObject* cargo = Cargo("kargo", {-3, 0, 0});
    t.Frames(1);
    cargo->GetComponent<Rigidbody>()->SetVelocity({2, 0, 0});
    // The ball touches the zone when its centre is at x = -1 - 0.25 = -1.25, 0.875 s from the
    // start at 2 m/s. After 1.5 s it is near x = 0, well inside.
    t.RunFor(1.5);
    EXPECT_EQ(zoneLog->calls, (std::vector<std::string>{"enter kargo"}));
    EXPECT_EQ(cargoLog->calls, (std::vector<std::string>{"enter Zone"}));
    t.RunFor(0.5); // inside all along: nothing more
    EXPECT_EQ(zoneLog->calls.size(), 1u);
    // The ball leaves at x = 1.25, about 2.1 s after it set off. This run ends at 3.5 s, so the
    // exit falls within it.
    t.RunFor(1.5);
    EXPECT_EQ(zoneLog->calls, (std::vector<std::string>{"enter kargo", "exit kargo"}));
    EXPECT_EQ(cargoLog->calls, (std::vector<std::string>{"enter Zone", "exit Zone"}));
    EXPECT_GT(Pos(cargo).x, 1.3f); // a trigger does not stop what passes through
}

TEST_F(PhysicsTriggerTest, EachColliderOfACompoundEntersOnItsOwn) {
    Zone({0, 0, 0});
    GameObject* cargo = Cargo("Cargo", {-3, 0, 0});
    GameObject* second = t.Create("second", cargo->GetTransform());
    second->SetTag("Cargo");
    second->GetTransform()->SetLocalPosition({0, 0.6f, 0});
    // The child gets no Rigidbody, so its sphere is a second part of the ball's body. It spans y
    // from 0.35 to 0.85, clear of the ball's own sphere yet within the zone's height.
    second->AddComponent<SphereCollider>()->radius = 0.25f;
    t.Frames(1);
    cargo->GetComponent<Rigidbody>()->SetVelocity({2, 0, 0});
    t.RunFor(1.5);
    EXPECT_EQ(zoneLog->calls, (std::vector<std::string>{"enter Cargo", "enter Cargo"}));
}

TEST_F(PhysicsTriggerTest, ABodyDestroyedInsideGetsNoLateCall) {
    Zone({0, 0, 0});
    GameObject* cargo = Cargo("kargo", {0, 0, 0});
    t.Frames(3);
    ASSERT_EQ(zoneLog->calls, (std::vector<std::string>{"enter kargo"}));
    Destroy(cargo);
    t.RunFor(1.0);
    EXPECT_EQ(zoneLog->calls, (std::vector<std::string>{"enter kargo"}));
}

TEST_F(PhysicsTriggerTest, ColliderSwitchedOffInsideEndsQuietlyAndEntersAgainWhenBack) {
    Zone({0, 0, 0});
    GameObject* cargo = Cargo("tas", {0, 0, 0});
    t.Frames(3);
    ASSERT_EQ(zoneLog->calls, (std::vector<std::string>{"enter tas"}));
    // Switching the collider off gives no exit, so code that pairs enters with exits can see two
    // enters in a row, as the last check expects.
    cargo->GetComponent<SphereCollider>()->SetEnabled(false);
    t.RunFor(0.5);
    EXPECT_EQ(zoneLog->calls, (std::vector<std::string>{"enter tas"}));
    cargo->GetComponent<SphereCollider>()->SetEnabled(true);
    t.RunFor(0.5);
    EXPECT_EQ(zoneLog->calls, (std::vector<std::string>{"enter tas", "enter tas"}));
}

TEST_F(PhysicsTriggerTest, TriggerOnAMovingBodyReportsWhatItSweepsOver) {
    GameObject* hook = Ball("hook", {-3, 0, 0}, 0.25f);
    hook->SetTag("Hook");
    hook->GetComponent<Rigidbody>()->isKinematic = true;
    GameObject* cargo = Box("cargo", {0, 0, 0});
    cargo->GetComponent<Rigidbody>()->isKinematic = true;
    auto* volume = cargo->AddComponent<SphereCollider>();
    volume->isTrigger = true;
    volume->radius = 1.5f;
    auto* log = cargo->AddComponent<TriggerLog>();
    t.Frames(2);
    // 60 steps of 0.1 m carry the hook from x = -3 to 3. It overlaps the volume while its centre
    // is within 1.5 + 0.25 = 1.75 m, so enter and exit both fall within the loop. Both bodies are
    // kinematic, and the pair must still be reported.
    for (int i = 0; i < 60; ++i) {
        hook->GetTransform()->Translate({0.1f, 0, 0}, Space::World);
        t.Frames(1);
    }
    EXPECT_EQ(log->calls, (std::vector<std::string>{"enter Hook", "exit Hook"}));
}

TEST_F(PhysicsTriggerTest, TriggerOutlivesTheBodyItRodeOn) {
    GameObject* cargo = Box("cargo", {0, 0, 0});
    cargo->GetComponent<Rigidbody>()->useGravity = false;
    auto* volume = cargo->AddComponent<SphereCollider>();
    volume->isTrigger = true;
    volume->radius = 1.5f;
    auto* log = cargo->AddComponent<TriggerLog>();
    t.Frames(2);
    // Just the Rigidbody goes; the object, its trigger and its log stay and must keep working
    // without it.
    Destroy(cargo->GetComponent<Rigidbody>());
    t.Frames(2);
    GameObject* hook = Cargo("Hook", {-3, 0, 0});
    t.Frames(1);
    hook->GetComponent<Rigidbody>()->SetVelocity({4, 0, 0});
    // At 4 m/s the hook reaches the volume's edge at x = -1.75 after about 0.3 s. Even unhindered
    // it would be at x = 1 when the run ends, still inside, so no exit is expected.
    t.RunFor(1.0);
    EXPECT_EQ(log->calls, (std::vector<std::string>{"enter Hook"}));
}

// One ray and its expected result. The direction need not be of unit length; distance is measured
// along the normalised direction. When hits is false the fields after it are not read.
struct RayCase {
    const char* name;
    Vector3 origin, direction;
    float maxDistance;
    bool hits;
    const char* object;
    float distance;
    Vector3 normal;
};

class PhysicsRaycast : public PhysicsTest, public ::testing::WithParamInterface<RayCase> {};

TEST_P(PhysicsRaycast, HitsWhatItShould) {
    const RayCase& c = GetParam();
    Floor();
    GameObject* crate = Box("crate", {0, 1, 0}, {1, 2, 1}, 5); // top at y = 2
    crate->GetComponent<Rigidbody>()->isKinematic = true;
    GameObject* zone = t.Create("zone");
    zone->GetTransform()->SetPosition({5, 1, 0});
    zone->AddComponent<BoxCollider>()->isTrigger = true;
    GameObject* ramp = t.Create("ramp");
    ramp->GetTransform()->SetPosition({-5, 0, 0});
    auto* mesh = ramp->AddComponent<MeshCollider>();
    mesh->vertices = {{-1, 0, -1}, {1, 0, -1}, {1, 2, 1}, {-1, 2, 1}};
    // Both triangles are wound so that the cross product of the edges from their first vertex, (0,
    // 4, -4) for 0, 2, 1, points up and towards -Z. The ramp is 1 m high at its middle, so a ray
    // from y = 10 hits it after 9 m.
    mesh->triangles = {0, 2, 1, 0, 3, 2};
    GameObject* trailer = Box("trailer", {10, 1, 0}, {2, 1, 4}, 100);
    trailer->GetComponent<Rigidbody>()->isKinematic = true;
    GameObject* stand = t.Create("stand", trailer->GetTransform());
    // This puts the sphere's centre at y = 2. A hit on it is expected under the name of the
    // collider's own object, not of the trailer that carries the body.
    stand->GetTransform()->SetLocalPosition({0, 1, 0});
    stand->AddComponent<SphereCollider>();
    t.Frames(1);
    RaycastHit hit;
    bool hits = Physics::Raycast(c.origin, c.direction, c.maxDistance, &hit);
    ASSERT_EQ(hits, c.hits) << c.name;
    if (!hits) {
        return;
    }
    EXPECT_EQ(hit.collider->GetGameObject()->Name(), c.object) << c.name;
    EXPECT_NEAR(hit.distance, c.distance, 1e-3f) << c.name;
    EXPECT_LT(Vector3::Distance(hit.normal, c.normal.Normalized()), 1e-3f) << c.name;
    EXPECT_LT(Vector3::Distance(hit.point, c.origin + c.direction.Normalized() * c.distance), 1e-3f)
        << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Physics, PhysicsRaycast,
    ::testing::Values(
        RayCase{"down onto the crate", {0, 10, 0}, {0, -1, 0}, 20, true, "crate", 8, {0, 1, 0}},
        RayCase{"too short", {0, 10, 0}, {0, -1, 0}, 7.9f, false, "", 0, {}},
        RayCase{"sideways into its -Z face", {0, 1, -5}, {0, 0, 3}, 20, true, "crate", 4.5f, {0, 0, -1}},
        RayCase{"through a trigger to the floor", {5, 10, 0}, {0, -1, 0}, 20, true, "Floor", 10, {0, 1, 0}},
        RayCase{"onto the triangle ramp", {-5, 10, 0}, {0, -1, 0}, 20, true, "ramp", 9, {0, 1, -1}},
        RayCase{"up into the sky", {0, 3, 0}, {0, 1, 0}, 100, false, "", 0, {}},
        RayCase{"out of a box it starts in", {0, 1, 0}, {0, -1, 0}, 20, true, "Floor", 1, {0, 1, 0}},
        RayCase{"out of a compound's part", {10, 1, 0}, {0, -1, 0}, 20, true, "Floor", 1, {0, 1, 0}},
        RayCase{"onto a compound's part", {10, 10, 0}, {0, -1, 0}, 20, true, "stand", 7.5f, {0, 1, 0}}),
    [](const auto& param) { return "case" + std::to_string(param.index); });

} // namespace
} // namespace kivrana::test
