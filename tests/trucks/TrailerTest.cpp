/*
 * Couples a trailer to a truck by key press and checks what follows: the joint's body, the stand,
 * the icon and the motor value. Apart sets the gap between the coupling points, a frame lets the
 * trailer take it in, and Press then sends the join key, so the tests keep that order when
 * coupling. StartTruck is a toggle, so a second call switches the truck off. The last two tests
 * need no coupling: one hangs a wheel in the air with the physics module running, the other swings
 * the covers of a Trailer2 by key.
 */
#include "trucks/Trailer.h"
#include "cameras/KeysRig.h"
#include "crane/ONOFFTruckCrane.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsModule.h"
#include "support/TestEngine.h"
#include "trucks/Trailer2.h"

#include <gtest/gtest.h>

namespace kivrana::test {
namespace {

// A trailer with coupling points, a stand, an icon and a joint, and the truck's switches.
struct TrailerRig : KeysRig {
    TrailerRig() {
        keys->joinTrailer = KeyCode::J;
        switches = t.Create("Switches")->AddComponent<ONOFFTruckCrane>();
        GameObject* truckObject = t.Create("Truck");
        truckBody = truckObject->AddComponent<Rigidbody>();
        pointTruck = t.Create("PointTruck", truckObject->GetTransform());
        GameObject* o = t.Create("Trailer");
        trailer = o->AddComponent<Trailer>();
        trailer->keyControllerScript = keys;
        trailer->oNOFFTruckCraneScript = switches;
        trailer->truck = truckBody;
        trailer->trailerJoint = o->AddComponent<ConfigurableJoint>();
        trailer->pointTruck = pointTruck;
        trailer->pointTrailer = t.Create("PointTrailer", o->GetTransform());
        trailer->standTrailer = t.Create("Stand", o->GetTransform());
        trailer->standTrailer_UP = {0, 0.5f, 0};
        trailer->standTrailer_DOWN = {0, -0.5f, 0};
        trailer->iconPoint = t.Create("Icon")->AddComponent<Image>();
        t.Frames(1);
    }
    // PointTrailer stays at the origin, as neither it nor the trailer is moved, so d alone is the
    // gap between the two points.
    void Apart(float d) { pointTruck->GetTransform()->SetPosition({d, 0, 0}); }
    void Press() { Hold({KeyCode::J}); }
    ONOFFTruckCrane* switches = nullptr;
    Rigidbody* truckBody = nullptr;
    GameObject* pointTruck = nullptr;
    Trailer* trailer = nullptr;
};

// The limit is strict: 0.099 couples and 0.1 does not. At 0.05 with the truck off the icon still
// shows, because it follows the gap alone, but the key does nothing.
TEST(Trailer, CouplesOnlyWithinATenthOfAMetreAndWithTheTruckRunning) {
    struct Case {
        float apart;
        bool truckRuns, coupled;
    };
    for (Case c : {Case{0.099f, true, true}, Case{0.1f, true, false}, Case{0.5f, true, false},
                   Case{0.05f, false, false}}) {
        SCOPED_TRACE(c.apart);
        // A new rig for each case, or a started truck and a coupled trailer would carry over into
        // the next one.
        TrailerRig rig;
        if (c.truckRuns) {
            rig.switches->StartTruck();
        }
        rig.Apart(c.apart);
        rig.t.Frames(1);
        EXPECT_EQ(rig.trailer->iconPoint->Enabled(), c.apart < 0.1f);
        rig.Press();
        // The flag reads backwards: true while the trailer is free, false once it is coupled.
        EXPECT_EQ(!rig.trailer->key_joinTrailer_Bool, c.coupled);
        EXPECT_EQ(rig.trailer->trailerJoint->connectedBody.Get() == rig.truckBody, c.coupled);
        EXPECT_FLOAT_EQ(rig.trailer->motorTrailer, c.coupled ? 0.01f : 0.0f);
        // A refused press leaves the stand at the height 0 it was created with, not at the -0.5 of
        // standTrailer_DOWN.
        EXPECT_EQ(rig.trailer->standTrailer->GetTransform()->LocalPosition().y, c.coupled ? 0.5f : 0.0f);
        if (c.coupled) {
            EXPECT_FALSE(rig.trailer->iconPoint->Enabled());
        }
    }
}

// The gap limits coupling but not uncoupling: at 20 the key still frees the trailer, provided the
// truck runs.
TEST(Trailer, UncouplesFarFromTheTruckButNotWithItsEngineOff) {
    TrailerRig rig;
    rig.switches->StartTruck();
    rig.Apart(0.01f);
    rig.t.Frames(1);
    rig.Press();
    ASSERT_FALSE(rig.trailer->key_joinTrailer_Bool);
    rig.Apart(20);
    rig.switches->StartTruck(); // off
    rig.Press();
    EXPECT_FALSE(rig.trailer->key_joinTrailer_Bool);
    rig.switches->StartTruck();
    rig.Press();
    EXPECT_TRUE(rig.trailer->key_joinTrailer_Bool);
    EXPECT_EQ(rig.trailer->trailerJoint->connectedBody.Get(), nullptr);
    EXPECT_FLOAT_EQ(rig.trailer->standTrailer->GetTransform()->LocalPosition().y, -0.5f);
    EXPECT_FLOAT_EQ(rig.trailer->motorTrailer, 0);
}

// Once pointTrailer is gone, a fresh measurement would have to give 5. Both dist and onKey must
// stay as the 0.05 gap left them.
TEST(Trailer, WithoutItsPointKeepsTheLastDistance) {
    TrailerRig rig;
    rig.Apart(0.05f);
    rig.t.Frames(1);
    rig.trailer->pointTrailer = nullptr;
    rig.Apart(5);
    rig.t.Frames(1);
    EXPECT_NEAR(rig.trailer->dist, 0.05f, 1e-5f);
    EXPECT_TRUE(rig.trailer->onKey);
}

TEST(Trailer, WheelInTheAirHangsAtFullTravelAndSpins) {
    TestEngine t;
    t.engine().AddModule(std::make_unique<PhysicsModule>());
    GameObject* o = t.Create("Trailer");
    o->GetTransform()->SetPosition({0, 10, 0});
    auto* body = o->AddComponent<Rigidbody>();
    // Kinematic, so that gravity does not pull the body off the height of 10 the expected value
    // counts from.
    body->isKinematic = true;
    o->AddComponent<BoxCollider>()->size = {2, 0.2f, 4};
    auto* trailer = o->AddComponent<Trailer>();
    GameObject* wheel = t.Create("Wheel", o->GetTransform());
    wheel->GetTransform()->SetLocalPosition({1, -0.5f, 0});
    auto* col = wheel->AddComponent<WheelCollider>();
    col->suspensionDistance = 0.3f;
    Transform* model = t.Create("Model")->GetTransform();
    trailer->wCol = {col};
    trailer->wTransform = {model};
    t.Frames(2);
    EXPECT_NEAR(model->Position().y, 10 - 0.5f - 0.3f, 1e-4f);
    EXPECT_FLOAT_EQ(col->motorTorque, 0);
}

TEST(Trailer2, CoversGlideOpenAndBackOnTwoQuickPresses) {
    KeysRig rig;
    TestEngine& t = rig.t;
    KeyController* keys = rig.keys;
    keys->openTrailer = KeyCode::P;
    auto* trailer = t.Create("Trailer2")->AddComponent<Trailer2>();
    trailer->keyControllerScript = keys;
    Transform* left = t.Create("L")->GetTransform();
    Transform* right = t.Create("R")->GetTransform();
    Transform* back = t.Create("B")->GetTransform();
    trailer->cover0 = left;
    trailer->cover1 = right;
    trailer->cover2 = back;
    trailer->angelFB_coverLeft = trailer->angelFB_coverRight = trailer->angelFB_coverBack = 90;
    t.Frames(1);
    auto press = [&] { rig.Hold({KeyCode::P}); };
    press();
    EXPECT_FALSE(trailer->a);
    EXPECT_LT(Quaternion::Angle(trailer->tRotation_coverLeft, Quaternion::AngleAxis(-90, {0, 0, 1})), 0.01f);
    EXPECT_LT(Quaternion::Angle(trailer->tRotation_coverRight, Quaternion::AngleAxis(90, {0, 0, 1})), 0.01f);
    // Turning by -90 about -X is the same as +90 about +X.
    EXPECT_LT(Quaternion::Angle(trailer->tRotation_coverBack, Quaternion::AngleAxis(-90, {-1, 0, 0})), 0.01f);
    float moved = Quaternion::Angle(left->LocalRotation(), Quaternion::Identity());
    // The cover has started but is not yet halfway to 90, so it glides instead of jumping, and the
    // second press catches it on its way.
    EXPECT_GT(moved, 0);
    EXPECT_LT(moved, 45);
    press();
    EXPECT_TRUE(trailer->a);
    // The target is the exact start pose again, although the cover itself had only gone part of
    // the way.
    EXPECT_LT(Quaternion::Angle(trailer->tRotation_coverLeft, Quaternion::Identity()), 0.01f);
    t.Frames(180);
    EXPECT_LT(Quaternion::Angle(left->LocalRotation(), Quaternion::Identity()), 0.1f);
    EXPECT_LT(Quaternion::Angle(back->LocalRotation(), Quaternion::Identity()), 0.1f);
}

} // namespace
} // namespace kivrana::test
