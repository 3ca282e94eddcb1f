/*
 * Tests the way from a stowed hook to a cargo hanging on it. HookRig adds a hook, boom head and
 * stow point to the crane rig, and CargoRig adds a Props cargo with its buttons, icon and sling.
 * The first tests release and stow the hook by key and by direct calls, the next follow limitHook
 * from key presses into the joint's length, and the last capture and let go of cargo. Trigger
 * events are sent by calling OnTriggerEnter and OnTriggerExit by hand, so the cargo tests need no
 * physics. Many checks come one frame after the action, which gives removed components time to go.
 */
#include "CraneTestRig.h"
#include "crane/Props.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/ConfigurableJoint.h"
#include "platform/physics/ConstantForce.h"
#include "platform/physics/FixedJoint.h"
#include "platform/physics/PhysicsModule.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/LineRenderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace kivrana::test {
namespace {

// The rig with a stowed kinematic hook, a boom-head body, a stow point and a stowed-cable piece;
// with physics the head stands 10 m up and the hook, as heavy as the truck's, hangs from it.
struct HookRig : CraneRig {
    // The base rig has already run its frame when this body starts, so the hook references reach a
    // crane that is past its first update. The physics module goes in before the head and hook
    // bodies are created.
    explicit HookRig(bool physics = false) {
        if (physics) {
            t.engine().AddModule(std::make_unique<PhysicsModule>());
        }
        GameObject* head = t.Create("Head");
        headBody = head->AddComponent<Rigidbody>();
        // A kinematic body is not moved by forces, so the head stays where it is put however heavy
        // the load on the joint.
        headBody->isKinematic = true;
        hookObject = t.Create("Hook");
        hookObject->SetTag("Hook");
        hookBody = hookObject->AddComponent<Rigidbody>();
        hookBody->isKinematic = true;
        hookScript = hookObject->AddComponent<HookCrane>();
        hookScript->craneControllerScript = crane;
        stow = t.Create("Stow")->GetTransform();
        // The stow pose differs from the default one in both place and heading, so the checks
        // after stowing can't pass on a hook that was never moved.
        stow->SetPositionAndRotation({1, 2, 3}, Quaternion::Euler(0, 90, 0));
        dop = t.Create("DopCable");
        crane->stow.arrowToHook = headBody;
        crane->stow.hook = hookObject;
        crane->hookCraneScript = hookScript;
        crane->stow.onHookPoint = stow;
        crane->stow.dopCable = dop;
        // Stowing needs the boom at home. The flag is set by hand so that it holds at once, and
        // the three zero texts keep it true when the panel works it out again in later frames.
        panel->OnOffHoohIndicator_Bool = true;
        panel->textRotation->text = panel->textPosition1->text = panel->textPosition2->text = "0";
        if (physics) {
            head->GetTransform()->SetPosition({0, 10, 0});
            // The joint anchor lies 0.62 above the hook's centre, so from 9.25 it starts at 9.87,
            // which is 0.13 below the head at 10.
            hookObject->GetTransform()->SetPosition({0, 9.25f, 0});
            hookBody->mass = 120;
            hookObject->AddComponent<BoxCollider>()->size = {0.5f, 0.7f, 0.5f};
        }
    }
    ConfigurableJoint* Joint() const { return hookObject->GetComponent<ConfigurableJoint>(); }
    float HookY() const { return hookObject->GetTransform()->Position().y; }

    Rigidbody* headBody = nullptr;
    GameObject* hookObject = nullptr;
    Rigidbody* hookBody = nullptr;
    HookCrane* hookScript = nullptr;
    Transform* stow = nullptr;
    GameObject* dop = nullptr;
};

// One key press takes the hook off its stow and the next puts it back, so the test walks through
// both halves and checks that the second undoes the first.
TEST(HookKey, ReleasesWithTheStatedJointAndStowsAtHome) {
    HookRig rig;
    rig.crane->SetCraneWork(true);
    rig.Hold({KeyCode::H});
    ConfigurableJoint* joint = rig.Joint();
    ASSERT_NE(joint, nullptr);
    EXPECT_FALSE(rig.hookBody->isKinematic);
    // With x and z locked and y limited, the hook can only move along the cable's line, as far as
    // its length allows. Of the rotations only the one about y is locked, so the hook may tilt but
    // not spin.
    EXPECT_EQ(joint->xMotion, ConfigurableJointMotion::Locked);
    EXPECT_EQ(joint->yMotion, ConfigurableJointMotion::Limited);
    EXPECT_EQ(joint->zMotion, ConfigurableJointMotion::Locked);
    EXPECT_EQ(joint->angularXMotion, ConfigurableJointMotion::Free);
    EXPECT_EQ(joint->angularYMotion, ConfigurableJointMotion::Locked);
    EXPECT_EQ(joint->angularZMotion, ConfigurableJointMotion::Free);
    EXPECT_EQ(joint->connectedBody.Get(), rig.headBody);
    EXPECT_EQ(joint->anchor, Vector3(0, 0.62f, 0));
    EXPECT_FLOAT_EQ(rig.hookBody->drag, 2);
    EXPECT_NE(rig.hookObject->GetComponent<ConstantForce>(), nullptr);
    EXPECT_FALSE(rig.dop->ActiveSelf());
    EXPECT_TRUE(rig.crane->BoomFree());
    EXPECT_FALSE(rig.crane->HookStowed());

    // The hook is taken far from its stow first, so the distance check below shows that stowing
    // itself brings it back to the stow point.
    rig.hookObject->GetTransform()->SetPosition({5, 5, 5});
    rig.t.Frames(1);
    rig.Hold({KeyCode::H});
    rig.t.Frames(1);
    EXPECT_EQ(rig.Joint(), nullptr);
    EXPECT_EQ(rig.hookObject->GetComponent<ConstantForce>(), nullptr);
    EXPECT_TRUE(rig.hookBody->isKinematic);
    EXPECT_LT(Vector3::Distance(rig.hookObject->GetTransform()->Position(), {1, 2, 3}), 1e-5f);
    EXPECT_LT(Quaternion::Angle(rig.hookObject->GetTransform()->Rotation(), rig.stow->Rotation()), 0.01f);
    EXPECT_TRUE(rig.dop->ActiveSelf());
    EXPECT_FALSE(rig.crane->BoomFree());
    EXPECT_TRUE(rig.crane->HookStowed());
}

// Release and stowing have separate conditions, so three presses are tried: release with work off,
// stowing with the boom away, and stowing with the boom home but work off. Each must leave the
// hook as it was.
TEST(HookKey, DoesNothingWithCraneWorkOffOrTheBoomAwayFromHome) {
    HookRig rig;
    rig.Hold({KeyCode::H});
    EXPECT_EQ(rig.Joint(), nullptr);
    EXPECT_TRUE(rig.crane->HookStowed());
    rig.crane->SetCraneWork(true);
    rig.Hold({KeyCode::H});
    ASSERT_FALSE(rig.crane->HookStowed());
    // The text is what the home flag is worked out from, so writing "3" here is enough to count as
    // a boom away from home, though no section has moved.
    rig.panel->textPosition2->text = "3";
    rig.Hold({KeyCode::H});
    rig.t.Frames(1);
    EXPECT_NE(rig.Joint(), nullptr);
    EXPECT_FALSE(rig.crane->HookStowed());
    rig.crane->SetCraneWork(false);
    rig.panel->textPosition2->text = "0";
    rig.Hold({KeyCode::H});
    EXPECT_FALSE(rig.crane->HookStowed());
}

// hokac() and hokkapat() only add and remove the joint. The stowed state, the boom lock and the
// stowed cable piece belong to the key's path, so they still read as stowed after hokac().
TEST(HookButtons, DoTheJointWorkAlone) {
    HookRig rig;
    rig.crane->hokac();
    EXPECT_NE(rig.Joint(), nullptr);
    EXPECT_TRUE(rig.crane->HookStowed());
    EXPECT_FALSE(rig.crane->BoomFree());
    EXPECT_TRUE(rig.dop->ActiveSelf());
    rig.t.Frames(1); // no switches: CheckIsKin skips
    rig.crane->hokkapat();
    rig.t.Frames(1);
    EXPECT_EQ(rig.Joint(), nullptr);
    EXPECT_TRUE(rig.hookBody->isKinematic);
}

// Speed 6 gives 0.1 a frame, so one frame of lowering takes 0.15 to 0.25. Three frames of hoisting
// then give 0.15, 0.05 and -0.05. The limit is tested before a step and not after it, so the
// length may end slightly below zero, and further frames leave it there.
TEST(HookCable, LengthFollowsLoweringAndHoistingStopsBelowZero) {
    HookRig rig;
    rig.crane->SetCraneWork(true);
    rig.crane->hokac();
    rig.crane->limitHook = 0.15f;
    rig.crane->Press(CraneController::kHookLower);
    rig.t.Frames(1);
    EXPECT_NEAR(rig.Joint()->linearLimit, 0.25f, 1e-5f);
    EXPECT_EQ(rig.hookObject->GetComponent<ConstantForce>()->force, Vector3(0, 0.01f, 0));
    rig.crane->Release(CraneController::kHookLower);
    rig.crane->Press(CraneController::kHookRaise);
    rig.t.Frames(3);
    EXPECT_NEAR(rig.crane->limitHook, -0.05f, 1e-5f);
    EXPECT_FALSE(rig.crane->HookMayRise());
    rig.t.Frames(3);
    EXPECT_NEAR(rig.crane->limitHook, -0.05f, 1e-5f);
    rig.crane->Release(CraneController::kHookRaise);
    // One step down brings -0.05 back to 0.05, which is enough to allow hoisting again.
    rig.crane->Press(CraneController::kHookLower);
    rig.t.Frames(1);
    EXPECT_TRUE(rig.crane->HookMayRise());
}

// A hook left hanging still falls asleep; the next press must still move it at once.
TEST(HookCable, HookHungStillLowersAndHoistsAtOnce) {
    HookRig rig(true);
    rig.crane->SetCraneWork(true);
    rig.crane->speedHoock = 1.5f;
    rig.crane->limitHook = 0;
    rig.crane->hokac();
    // Four seconds let the hook settle and fall asleep. The assert in the loop makes sure of it,
    // since a hook still awake would prove nothing about waking it.
    rig.t.RunFor(4.0);
    // Lowering has to come first: the length starts at 0, so there is nothing to hoist until the
    // first pass has paid out about 1.5.
    for (bool lower : {true, false}) {
        SCOPED_TRACE(lower ? "lowering" : "hoisting");
        ASSERT_TRUE(rig.hookBody->IsSleeping());
        float before = rig.HookY();
        lower ? rig.crane->Press(CraneController::kHookLower) : rig.crane->Press(CraneController::kHookRaise);
        rig.t.RunFor(1.0);
        lower ? rig.crane->Release(CraneController::kHookLower)
              : rig.crane->Release(CraneController::kHookRaise);
        rig.t.RunFor(0.5);
        // Speed 1.5 held for one second should move the hook 1.5 either way; the tolerance is a
        // tenth of that. The half second before it lets the hook settle after the key is let go.
        EXPECT_NEAR(std::fabs(rig.HookY() - before), 1.5f, 0.15f);
        rig.t.RunFor(4.0);
    }
}

// The length changes even with no joint to use it: the rig's 1 plus two frames of 0.1 gives 1.2,
// and lowering does not create a joint by itself.
TEST(HookCable, StowedHookKeepsOnlyTheLength) {
    HookRig rig;
    rig.crane->SetCraneWork(true);
    rig.crane->Press(CraneController::kHookLower);
    rig.t.Frames(2);
    EXPECT_NEAR(rig.crane->limitHook, 1.2f, 1e-5f);
    EXPECT_EQ(rig.Joint(), nullptr);
}

TEST(Cables, EachLineGetsItsTwoEndsAndFallTwoItsWidth) {
    HookRig rig;
    auto* line = rig.t.Create("Line")->AddComponent<LineRenderer>();
    auto* line2 = rig.t.Create("Line2")->AddComponent<LineRenderer>();
    Transform* a = rig.t.Create("A")->GetTransform();
    Transform* b = rig.t.Create("B")->GetTransform();
    a->SetPosition({1, 2, 3});
    b->SetPosition({4, 5, 6});
    rig.crane->cables[0].line = line;
    rig.crane->cables[0].from = a;
    rig.crane->cables[0].to = b;
    // The ends are swapped against cable 0, so a mix-up of from and to would show. Cable 1 keeps
    // no line and no ends, and the frame must still run with it. Only index 2 has its width set,
    // to 0.017.
    rig.crane->cables[2].line = line2;
    rig.crane->cables[2].from = b;
    rig.crane->cables[2].to = a;
    rig.t.Frames(1);
    ASSERT_EQ(line->PositionCount(), 2);
    EXPECT_EQ(line->GetPosition(0), Vector3(1, 2, 3));
    EXPECT_EQ(line->GetPosition(1), Vector3(4, 5, 6));
    EXPECT_FLOAT_EQ(line->widthMultiplier, 1);
    EXPECT_EQ(line2->GetPosition(0), Vector3(4, 5, 6));
    EXPECT_FLOAT_EQ(line2->widthMultiplier, 0.017f);
}

// A cargo with its Props, a capture button and a hook collider that can enter its trigger.
struct CargoRig : HookRig {
    CargoRig() {
        cargo = t.Create("Cargo");
        cargo->AddComponent<Rigidbody>();
        props = cargo->AddComponent<Props>();
        props->keyControllerScript = keys;
        keys->cargoCapture = KeyCode::C;
        props->hookCraneR = hookBody;
        // The capture button, release button and hook icon all start hidden, so finding one shown
        // later means that Props turned it on.
        button = t.Create("bagla");
        button->SetActive(false);
        props->butonac = button;
        release = t.Create("kes");
        release->SetActive(false);
        props->butonkes = release;
        icon = t.Create("Icon")->AddComponent<Image>();
        icon->SetEnabled(false);
        props->imageHook = icon;
        sling = t.Create("Sling");
        props->pointHook = sling;
        props->pointHookCargo = hookObject->GetTransform();
        for (Ref<Transform>* corner :
             {&props->pointCargo1, &props->pointCargo2, &props->pointCargo3, &props->pointCargo4}) {
            *corner = t.Create("Corner", cargo->GetTransform())->GetTransform();
        }
        // This collider sits on the object that is tagged "Hook" and carries the body given to
        // Props as hookCraneR. The other collider's object has neither, so it must not raise the
        // offer.
        hookCollider = hookObject->AddComponent<BoxCollider>();
        otherCollider = t.Create("Other")->AddComponent<BoxCollider>();
    }
    GameObject* cargo = nullptr;
    Props* props = nullptr;
    GameObject* button = nullptr;
    GameObject* release = nullptr;
    Image* icon = nullptr;
    GameObject* sling = nullptr;
    BoxCollider* hookCollider = nullptr;
    BoxCollider* otherCollider = nullptr;
};

// The key counts only while onKey is set, which the hook's entry does and another collider's entry
// does not. After that each press switches between capture and release, and cargoCapture_Bool is
// false while the cargo is held.
TEST(CargoCapture, OnlyTheHookOffersCaptureAndTheKeyToggles) {
    CargoRig rig;
    rig.props->OnTriggerEnter(*rig.otherCollider);
    EXPECT_FALSE(rig.props->onKey);
    rig.Hold({KeyCode::C});
    EXPECT_EQ(rig.cargo->GetComponent<FixedJoint>(), nullptr);

    rig.props->OnTriggerEnter(*rig.hookCollider);
    EXPECT_TRUE(rig.props->onKey);
    EXPECT_TRUE(rig.button->ActiveSelf());
    EXPECT_TRUE(rig.icon->Enabled());
    rig.Hold({KeyCode::C});
    FixedJoint* joint = rig.cargo->GetComponent<FixedJoint>();
    ASSERT_NE(joint, nullptr);
    EXPECT_EQ(joint->connectedBody.Get(), rig.hookBody);
    EXPECT_FALSE(rig.button->ActiveSelf());
    EXPECT_FALSE(rig.props->cargoCapture_Bool);
    rig.t.Frames(1);
    auto* line = rig.sling->GetComponent<LineRenderer>();
    ASSERT_NE(line, nullptr);
    // Two points for each of the four corners make eight. Points 0 and 2 both lie at the hook, so
    // the single line comes back to it between corners.
    EXPECT_EQ(line->PositionCount(), 8);
    EXPECT_FLOAT_EQ(line->startWidth, 0.015f);
    EXPECT_EQ(line->GetPosition(0), rig.hookObject->GetTransform()->Position());
    EXPECT_EQ(line->GetPosition(2), rig.hookObject->GetTransform()->Position());

    rig.Hold({KeyCode::C});
    rig.t.Frames(1);
    EXPECT_EQ(rig.cargo->GetComponent<FixedJoint>(), nullptr);
    EXPECT_EQ(rig.sling->GetComponent<LineRenderer>(), nullptr);
    EXPECT_TRUE(rig.props->cargoCapture_Bool);
    EXPECT_FALSE(rig.button->ActiveSelf()); // until the hook leaves and comes back
}

// Release is offered only while there is something on the hook to let go, however it got there.
TEST(CargoCapture, ReleaseShowsOnlyWhileTheCargoHangsOnTheHook) {
    CargoRig rig;
    rig.props->OnTriggerEnter(*rig.hookCollider);
    EXPECT_FALSE(rig.release->ActiveSelf()) << "the hook only reaches it";
    rig.Hold({KeyCode::C});
    EXPECT_TRUE(rig.release->ActiveSelf()) << "captured by key";
    rig.Hold({KeyCode::C});
    EXPECT_FALSE(rig.release->ActiveSelf()) << "let go by key";
    rig.props->bagla();
    EXPECT_TRUE(rig.release->ActiveSelf()) << "captured by its button";
    rig.props->kes();
    EXPECT_FALSE(rig.release->ActiveSelf()) << "let go by its button";
    rig.props->bagla();
    // Nothing calls kes() here, so the button has to be hidden as part of the cargo's destruction.
    // The frame lets that destruction take place before the check.
    Destroy(rig.cargo);
    rig.t.Frames(1);
    EXPECT_FALSE(rig.release->ActiveSelf()) << "destroyed on the hook";
}

// Leaving the trigger clears onKey, so the key no longer lets the cargo go, while kes() works
// without that flag. Once the cargo is free, a new entry brings the offer back.
TEST(CargoCapture, KeyReleaseNeedsTheHookInside) {
    CargoRig rig;
    rig.props->OnTriggerEnter(*rig.hookCollider);
    rig.props->bagla();
    rig.props->OnTriggerExit(*rig.hookCollider);
    EXPECT_FALSE(rig.props->onKey);
    rig.Hold({KeyCode::C});
    EXPECT_NE(rig.cargo->GetComponent<FixedJoint>(), nullptr);
    rig.props->kes();
    rig.props->OnTriggerEnter(*rig.hookCollider);
    EXPECT_TRUE(rig.button->ActiveSelf());
}

// The zone destroys a delivered crate while it hangs on the hook, or while the hook is in its reach.
TEST(CargoCapture, ADestroyedCargoTakesItsSlingAndItsOfferWithIt) {
    for (bool hooked : {true, false}) {
        CargoRig rig;
        rig.props->OnTriggerEnter(*rig.hookCollider);
        if (hooked) {
            rig.props->bagla();
            rig.t.Frames(1);
            // Makes sure that there is a sling to lose, as the null check after the destruction
            // would otherwise pass without showing anything.
            ASSERT_NE(rig.sling->GetComponent<LineRenderer>(), nullptr);
        }
        Destroy(rig.cargo);
        rig.t.Frames(1);
        EXPECT_EQ(rig.sling->GetComponent<LineRenderer>(), nullptr) << hooked;
        EXPECT_FALSE(rig.button->ActiveSelf()) << hooked;
        EXPECT_FALSE(rig.icon->Enabled()) << hooked;
    }
}

} // namespace
} // namespace kivrana::test
