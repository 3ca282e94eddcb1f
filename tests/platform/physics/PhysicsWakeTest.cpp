/*
 * Checks that a body which has fallen asleep reacts when something acting on it changes: a joint,
 * a kinematic partner or parent, a constant force or a wheel. Each table entry builds a scene on
 * the fixture and returns the change as a closure. The one test body settles the scene, insists on
 * sleep, notes the position, makes the change and lets the entry judge the result. Entries and
 * test share their state through the fixture's public members.
 */
#include "PhysicsTestSupport.h"

#include "platform/physics/ConfigurableJoint.h"
#include "platform/physics/ConstantForce.h"

#include <functional>
#include <ostream>
#include <string>

namespace kivrana::test {
namespace {

// Declared ahead because WakeCase names it in its function types, while the class itself derives
// from an interface templated on WakeCase.
class PhysicsWake;

// One thing that acts on a resting body changes once the body sleeps; the body must answer it.
struct WakeCase {
    const char* name;
    // Builds a scene that comes to rest, sets `watched`, and returns the change to make.
    std::function<std::function<void()>(PhysicsWake&)> build;
    // What the body must have done 2 s after the change.
    std::function<bool(PhysicsWake&)> answered;
};

// The table entries are lambdas outside the class, so the protected helpers they call are made
// public here.
class PhysicsWake : public PhysicsTest, public ::testing::WithParamInterface<WakeCase> {
public:
    using PhysicsTest::Box;
    using PhysicsTest::Floor;
    using PhysicsTest::MakeVehicle;
    using PhysicsTest::t;

    // A 1 kg hook hanging 1 m from a kinematic boom head at y = 10, as the crane makes it.
    ConfigurableJoint* Hook() {
        const BoomAndHook rig = MakeBoomAndHook();
        boom = rig.boom;
        watched = rig.hook;
        return Hang(rig, 1.0f);
    }
    // The vehicle of the support, standing still on the floor (tilted about X by `slope` degrees).
    Vehicle& Machine(float slope = 0) {
        Quaternion tilt = Quaternion::Euler(slope, 0, 0);
        Floor(tilt);
        car = MakeVehicle({0, 0, 0}, tilt);
        watched = car.root;
        return car;
    }
    Vector3 Watched() const { return watched->GetTransform()->Position(); }

    GameObject* watched = nullptr;
    GameObject* boom = nullptr;
    Vehicle car;
    // Position at the moment of the change, after settling, not where the body was created.
    Vector3 rest;
};

float Moved(PhysicsWake& w) {
    return Vector3::Distance(w.Watched(), w.rest);
}

const WakeCase kCases[] = {
    {"JointLimit",
     [](PhysicsWake& w) -> std::function<void()> {
         ConfigurableJoint* j = w.Hook();
         // The limit grows from 1 m to 3 m, so the hook should drop about 2 m; more than 1.5 m
         // passes.
         return [j] { j->SetLinearLimit(3.0f); };
     },
     [](PhysicsWake& w) { return w.rest.y - w.Watched().y > 1.5f; }},
    {"JointAnchor",
     [](PhysicsWake& w) -> std::function<void()> {
         ConfigurableJoint* j = w.Hook();
         return [j] { j->anchor = {0.4f, 0.62f, 0}; };
     },
     [](PhysicsWake& w) { return Moved(w) > 0.3f; }},
    {"JointConnectedBody",
     [](PhysicsWake& w) -> std::function<void()> {
         ConfigurableJoint* j = w.Hook();
         return [j] { j->SetConnectedBody(nullptr); };
     },
     [](PhysicsWake& w) { return w.rest.y - w.Watched().y > 0.5f; }},
    {"KinematicJointPartnerMoved",
     [](PhysicsWake& w) -> std::function<void()> {
         w.Hook();
         return [&w] { w.boom->GetTransform()->Translate({0.5f, 0, 0}, Space::World); };
     },
     [](PhysicsWake& w) { return Moved(w) > 0.2f; }},
    {"KinematicParentMoved",
     [](PhysicsWake& w) -> std::function<void()> {
         w.Floor();
         GameObject* parent = w.Box("parent", {0, 3, 0});
         parent->GetComponent<Rigidbody>()->isKinematic = true;
         w.watched = w.Box("child", {0, 0.5f, 0});
         w.watched->GetTransform()->SetParent(parent->GetTransform());
         // The move carries the child from about y = 0.5 to 1.5. A child that stayed asleep up
         // there would be 1 m from its rest and fail the 0.05 m bound.
         return [parent] { parent->GetTransform()->Translate({0, 1, 0}, Space::World); };
     },
     // Carried up by its parent, it falls back to the floor.
     [](PhysicsWake& w) { return Moved(w) < 0.05f; }},
    {"ConstantForceAdded",
     [](PhysicsWake& w) -> std::function<void()> {
         w.Floor();
         w.watched = w.Box("box", {0, 0.5f, 0});
         return [&w] { w.watched->AddComponent<ConstantForce>()->force = {0, 30, 0}; };
     },
     [](PhysicsWake& w) { return w.Watched().y > w.rest.y + 1.0f; }},
    {"ConstantForceChanged",
     [](PhysicsWake& w) -> std::function<void()> {
         w.Floor();
         w.watched = w.Box("box", {0, 0.5f, 0});
         auto* f = w.watched->AddComponent<ConstantForce>();
         return [f] { f->relativeForce = {0, 30, 0}; };
     },
     [](PhysicsWake& w) { return w.Watched().y > w.rest.y + 1.0f; }},
    {"WheelMotorTorque",
     [](PhysicsWake& w) -> std::function<void()> {
         auto& car = w.Machine();
         // The reference is to the fixture's member, so the closure may use it after this builder
         // has returned.
         return [&car] { car.Drive(100); };
     },
     [](PhysicsWake& w) { return Moved(w) > 0.5f; }},
    {"WheelBrakeReleasedOnASlope",
     [](PhysicsWake& w) -> std::function<void()> {
         auto& car = w.Machine(-6); // nose down
         // The brake must be on before the settling time, or the car would roll instead of falling
         // asleep. Once released, the 6 degree slope pulls at about 1 m/s², some 2 m in 2 s before
         // losses, against the 0.5 m asked for.
         car.Brake(2000);
         return [&car] { car.Brake(0); };
     },
     [](PhysicsWake& w) { return Moved(w) > 0.5f; }},
    {"WheelCentreRaised",
     [](PhysicsWake& w) -> std::function<void()> {
         auto& car = w.Machine();
         return [&car] {
             for (WheelCollider* wheel : car.wheels) {
                 wheel->center.y = 0.1f;
             }
         };
     },
     [](PhysicsWake& w) { return w.rest.y - w.Watched().y > 0.07f; }},
};

TEST_P(PhysicsWake, SleepingBodyAnswersAChangeOfWhatActsOnIt) {
    std::function<void()> change = GetParam().build(*this);
    t.RunFor(5.0);
    auto* body = watched->GetComponent<Rigidbody>();
    // Without this check a body that was still awake could pass by simply following the change,
    // and the wake-up would go untested.
    ASSERT_TRUE(body->IsSleeping());
    rest = Watched();
    change();
    t.RunFor(2.0);
    EXPECT_TRUE(GetParam().answered(*this))
        << "moved " << Moved(*this) << " m to " << Watched().x << ", " << Watched().y << ", " << Watched().z;
}

// GoogleTest finds this by argument-dependent lookup and prints the name in place of the struct's
// raw bytes.
void PrintTo(const WakeCase& c, std::ostream* out) {
    *out << c.name;
}

INSTANTIATE_TEST_SUITE_P(Physics, PhysicsWake, ::testing::ValuesIn(kCases),
                         [](const auto& param) { return std::string(param.param.name); });

} // namespace
} // namespace kivrana::test
