/*
 * Drives a level guide through small built levels and checks which step is at hand after each
 * change to the machine or the cargo. CraneSteps supplies an engine switch, beams and jacks;
 * CargoSteps supplies physics, a delivery zone and crates. In both, the guide object stays
 * inactive while a test adds steps and references, and Begin() then switches it on and runs a
 * frame. After that a test changes the level, runs frames and reads the two texts and Ticked(),
 * which is also the zero-based index of the step at hand. The engine step keeps its tick when the
 * engine stops, but cargo steps can be taken back.
 */
#include "guide/LevelGuide.h"

#include "crane/CraneController.h"
#include "crane/ONOFFTruckCrane.h"
#include "crane/Props.h"
#include "guide/CargoIndicator.h"
#include "missions/CargoSystem.h"
#include "platform/core/SceneLoader.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsModule.h"
#include "platform/physics/Rigidbody.h"
#include "shell/PrefsKeys.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>

namespace kivrana {
namespace {

// A crane's switches, four beams and four jacks, and a guide through its first three steps, all
// under one level root; the beams' button is a control of the level.
struct CraneSteps {
    CraneSteps() {
        root = t.Create("CraneLevel1");
        Transform* r = root->GetTransform();
        crane = t.Create("crane", r)->AddComponent<CraneController>();
        switches = t.Create("Switches", r)->AddComponent<ONOFFTruckCrane>();
        for (size_t i = 0; i < 4; ++i) {
            beams[i] = t.Create("beam", r)->GetTransform();
            jacks[i] = t.Create("jack", r)->GetTransform();
            // Beams and jacks are created at the local origin, so they start away from the stops
            // given here: 2 m along x for a beam, 0.75 m down for a jack.
            crane->outriggers.supports[i] = {beams[i], {2, 0, 0}, {}};
            crane->outriggers.racks[i] = {jacks[i], {0, -0.75f, 0}, {}};
        }
        // The object's name is what a step's controls refer to, and it has to be in the level for
        // Validate() to accept the guide.
        beamsButton = t.Create("ayakgenisac", r);
        GameObject* canvas = t.Create("LevelCanvas", r);
        stepText = t.Create("CarPanelStep", canvas->GetTransform())->AddComponent<Text>();
        nextText = t.Create("CarPanelNext", canvas->GetTransform())->AddComponent<Text>();
        GameObject* g = t.Create("Guide", r);
        // Kept inactive until Begin(), so a test can still add steps, set the tip or choose the
        // layout before the guide first runs.
        g->SetActive(false);
        guide = g->AddComponent<LevelGuide>();
        Step("Start the crane's engine", GuideCheck::CraneEngineOn, {});
        Step("Put the beams out", GuideCheck::BeamsOut, {"ayakgenisac"});
        Step("Lower the jacks to the ground", GuideCheck::JacksDown, {});
        guide->stepText = stepText;
        guide->nextText = nextText;
        guide->crane = crane;
        guide->switches = switches;
        guide->cargoTag = "Cargo";
    }
    // Appends a step after the ones already there, so the order of calls is the order of the
    // guide. The tests call it before Begin().
    void Step(const std::string& text, GuideCheck check, std::vector<std::string> controls) {
        GuideStep* s =
            t.Create("GuideStep", guide->GetGameObject()->GetTransform())->AddComponent<GuideStep>();
        s->text = text;
        s->check = check;
        s->controls = std::move(controls);
        guide->steps.emplace_back(s);
    }
    // The frame run here already checks steps: one whose condition holds beforehand is ticked by
    // the time this returns.
    void Begin() {
        guide->GetGameObject()->SetActive(true);
        t.Frames(1);
    }
    // Puts the first count beams at their stops and leaves the others where they are; it does not
    // pull any back in, so BeamsOut(0) changes nothing.
    void BeamsOut(int count) {
        for (int i = 0; i < count; ++i) {
            beams[i]->SetLocalPosition({2, 0, 0});
        }
    }
    void JacksDown() {
        for (Transform* jack : jacks) {
            jack->SetLocalPosition({0, -0.75f, 0});
        }
    }
    test::TestEngine t;
    GameObject* root = nullptr;
    CraneController* crane = nullptr;
    ONOFFTruckCrane* switches = nullptr;
    std::array<Transform*, 4> beams{}, jacks{};
    GameObject* beamsButton = nullptr;
    Text* stepText = nullptr;
    Text* nextText = nullptr;
    LevelGuide* guide = nullptr;
};

TEST(LevelGuide, AStepIsNotTickedWhileTheMachineSaysItIsNotDone) {
    CraneSteps c;
    c.Begin();
    c.t.Frames(30);
    EXPECT_EQ(c.guide->Ticked(), 0) << "the crane's engine is off";
    EXPECT_EQ(c.stepText->GetText(), "Step 1 of 3: Start the crane's engine");
    c.switches->StartCrane();
    c.t.Frames(1);
    EXPECT_EQ(c.guide->Ticked(), 1);
    for (int out = 0; out < 4; ++out) {
        c.BeamsOut(out);
        c.t.Frames(5);
        EXPECT_EQ(c.guide->Ticked(), 1) << out << " of 4 beams out";
    }
    // The loop left beams 0 to 2 at their stops, so this one alone holds the step back. At 1.98 of
    // 2 m it must still count as not out, which keeps the tolerance under 2 cm.
    c.beams[3]->SetLocalPosition({1.98f, 0, 0}); // 2 cm short of its stop
    c.t.Frames(1);
    EXPECT_EQ(c.guide->Ticked(), 1);
    c.BeamsOut(4);
    c.t.Frames(1);
    EXPECT_EQ(c.guide->Ticked(), 2);
    // Two steps are ticked, so the heading shows the third: the number is Ticked() plus one.
    EXPECT_EQ(c.stepText->GetText(), "Step 3 of 3: Lower the jacks to the ground");
    EXPECT_NE(c.nextText->GetText().find("✓ Put the beams out"), std::string::npos) << c.nextText->GetText();
}

TEST(LevelGuide, AStepDoneAheadOfItsTurnIsTickedWhenItComesUpAndTickedStepsStayTicked) {
    CraneSteps c;
    c.Begin();
    // The last step's condition is met before the first one's. Ticks go in order, so it has to
    // wait behind the beams even though the jacks are already down.
    c.JacksDown();
    c.switches->StartCrane();
    c.t.Frames(3);
    EXPECT_EQ(c.guide->Ticked(), 1) << "the jacks wait for the beams";
    EXPECT_EQ(c.stepText->GetText(), "Step 2 of 3: Put the beams out");
    EXPECT_NE(c.nextText->GetText().find("Then: Lower the jacks to the ground"), std::string::npos)
        << c.nextText->GetText();
    c.BeamsOut(4);
    c.t.Frames(1);
    // One frame ticks two steps: the beams step is now done, and the jacks step that comes up next
    // is found done in the same pass.
    EXPECT_EQ(c.guide->Ticked(), 3);
    EXPECT_EQ(c.stepText->GetText(), "All steps done");
    // StartCrane() toggles, so this second call switches the engine off. The finished guide must
    // not fall back to its first step for that.
    c.switches->StartCrane(); // the engine stopped again
    c.t.Frames(1);
    EXPECT_EQ(c.guide->Ticked(), 3);
}

TEST(LevelGuide, ListsTheLastStepTickedAndTheNextOnTwoLines) {
    CraneSteps c;
    c.Step("Free the hook", GuideCheck::HookFree, {});
    c.Begin();
    // The count in brackets leaves out both the step at hand and the one named after "Then:". With
    // four steps and the first at hand, the second is named and 2 remain; with the third at hand
    // none remain and the brackets go. On the last step there is no "Then:" line at all.
    const char* shown[] = {"Then: Put the beams out (+2 more)",
                           "✓ Start the crane's engine\nThen: Lower the jacks to the ground (+1 more)",
                           "✓ Put the beams out\nThen: Free the hook", "✓ Lower the jacks to the ground"};
    EXPECT_EQ(c.nextText->GetText(), shown[0]);
    c.switches->StartCrane();
    c.t.Frames(1);
    EXPECT_EQ(c.nextText->GetText(), shown[1]);
    c.BeamsOut(4);
    c.t.Frames(1);
    EXPECT_EQ(c.nextText->GetText(), shown[2]);
    c.JacksDown();
    c.t.Frames(1);
    EXPECT_EQ(c.stepText->GetText(), "Step 4 of 4: Free the hook");
    EXPECT_EQ(c.nextText->GetText(), shown[3]);
}

TEST(LevelGuide, TheTipShowsWithTheFirstStepOnly) {
    CraneSteps c;
    c.guide->tip = "Hold buttons down to move";
    c.Begin();
    // The tip takes the line where the last ticked step would stand. Nothing is ticked yet, and
    // once the engine step is, the tick replaces the tip.
    EXPECT_EQ(c.nextText->GetText(), "Hold buttons down to move\nThen: Put the beams out (+1 more)");
    c.switches->StartCrane();
    c.t.Frames(1);
    EXPECT_EQ(c.nextText->GetText(), "✓ Start the crane's engine\nThen: Lower the jacks to the ground");
}

TEST(LevelGuide, PulsesTheControlsOfTheStepAtHandOnly) {
    CraneSteps c;
    c.switches->StartCrane();
    c.Begin(); // the engine step ticks at once: the beams' button is the one to use
    // Both extremes start at the resting scale of 1, so smallest records how far the button
    // shrinks and largest moves only if it ever grows past its normal size.
    float smallest = 1, largest = 1;
    for (int f = 0; f < 60; ++f) {
        c.t.Frames(1);
        smallest = std::min(smallest, c.beamsButton->GetTransform()->LocalScale().x);
        largest = std::max(largest, c.beamsButton->GetTransform()->LocalScale().x);
    }
    // With the next check this puts the low point of the pulse between 0.87 and 0.92 of full size,
    // and 60 frames must be enough to reach it.
    EXPECT_LT(smallest, 0.92f);
    EXPECT_GT(smallest, 0.87f);
    EXPECT_FLOAT_EQ(largest, 1) << "never over its neighbours";
    c.BeamsOut(4);
    c.t.Frames(1);
    // The scale must be back at exactly 1 in the frame that ticks the step. A pulse merely stopped
    // midway would leave the button shrunken.
    EXPECT_FLOAT_EQ(c.beamsButton->GetTransform()->LocalScale().x, 1);
    c.t.Frames(20);
    EXPECT_FLOAT_EQ(c.beamsButton->GetTransform()->LocalScale().x, 1) << "no longer the step at hand";
}

TEST(LevelGuide, RefusesAControlNotInTheLevelAndACheckWithoutWhatItReads) {
    CraneSteps c;
    std::string problem;
    EXPECT_TRUE(c.guide->Validate(&problem)) << problem;
    // CraneSteps creates no object of this name, so the reference cannot be resolved in the level.
    c.guide->steps[2]->controls = {"ayaklariactir"};
    EXPECT_FALSE(c.guide->Validate(&problem));
    EXPECT_NE(problem.find("no control \"ayaklariactir\""), std::string::npos) << problem;
    c.guide->steps[2]->controls = {};
    c.guide->crane = nullptr;
    EXPECT_FALSE(c.guide->Validate(&problem));
    // Steps are counted from 0 in the message. Step 0 reads the switches rather than the crane, so
    // the beams step is the first to miss it.
    EXPECT_NE(problem.find("steps/1: its check needs crane"), std::string::npos) << problem;
    // Put back so that the switches are the one reference missing in the next check.
    c.guide->crane = c.crane;
    c.guide->switches = nullptr;
    EXPECT_FALSE(c.guide->Validate(&problem));
    EXPECT_NE(problem.find("steps/0: its check needs switches"), std::string::npos) << problem;
}

TEST(LevelGuide, PulsesTheControlsOfTheLayoutChosenAndChecksBothAreInTheLevel) {
    for (bool buttons : {false, true}) {
        SCOPED_TRACE(buttons ? "hold buttons" : "sticks");
        CraneSteps c;
        GameObject* stick = c.t.Create("LeftStick", c.root->GetTransform());
        GuideStep& beams = *c.guide->steps[1];
        beams.controls = {"LeftStick"};
        beams.buttonControls = {"ayakgenisac"};
        // Stored before Begin(), so the guide already finds the chosen layout when it first runs:
        // 0 for sticks, 1 for hold buttons.
        c.t.store().Set(kControlLayoutKey, buttons ? 1 : 0);
        c.Begin();
        c.switches->StartCrane();
        c.t.Frames(1);
        ASSERT_EQ(c.guide->Ticked(), 1);
        float stickSmallest = 1, buttonSmallest = 1;
        for (int i = 0; i < 30; ++i) {
            c.t.Frames(1);
            stickSmallest = std::min(stickSmallest, stick->GetTransform()->LocalScale().x);
            buttonSmallest = std::min(buttonSmallest, c.beamsButton->GetTransform()->LocalScale().x);
        }
        // Dropping below 0.95 counts as having pulsed. Exactly one of the two controls may do so,
        // and which one swaps with the layout.
        EXPECT_EQ(stickSmallest < 0.95f, !buttons);
        EXPECT_EQ(buttonSmallest < 0.95f, buttons);
        std::string problem;
        EXPECT_TRUE(c.guide->Validate(&problem)) << problem;
        // In the sticks pass this name belongs to the layout not in use, and it must be refused
        // all the same.
        beams.buttonControls = {"ayaklariactir"}; // the other layout's control is checked as well
        EXPECT_FALSE(c.guide->Validate(&problem));
        EXPECT_NE(problem.find("no control \"ayaklariactir\""), std::string::npos) << problem;
    }
}

// The delivery zone on a floor at the middle of a level, a crate of the level standing 8 m off
// it and a kinematic hook over the crate, with a guide through a crane's cargo steps.
struct CargoSteps {
    CargoSteps() {
        t.engine().AddModule(std::make_unique<PhysicsModule>());
        root = t.Create("CraneLevel1");
        Transform* r = root->GetTransform();
        GameObject* floor = t.Create("Floor", r);
        // The floor is 1 m thick and centred at -0.5, so its top is at y = 0 and a crate 1.2 m
        // high rests with its origin at 0.6.
        floor->GetTransform()->SetPosition({0, -0.5f, 0});
        floor->AddComponent<BoxCollider>()->size = {60, 1, 60};
        std::string error;
        GameObject* prefab = t.engine().Prefabs().Get("Site/DeliveryZone", &error);
        EXPECT_NE(prefab, nullptr) << error;
        zone = t.engine().Instantiate(prefab)->GetComponent<CargoSystem>();
        zone->kargosayisi = 5;
        GameObject* canvas = t.Create("LevelCanvas", r);
        stepText = t.Create("CarPanelStep", canvas->GetTransform())->AddComponent<Text>();
        nextText = t.Create("CarPanelNext", canvas->GetTransform())->AddComponent<Text>();
        GameObject* g = t.Create("Guide", r);
        g->SetActive(false);
        guide = g->AddComponent<LevelGuide>();
        guide->stepText = stepText;
        guide->nextText = nextText;
        guide->zone = zone;
        // Has to match the tag Crate() sets, since that is how the guide tells cargo from other
        // objects.
        guide->cargoTag = "Cargo";
    }
    void Step(const std::string& text, GuideCheck check) {
        GuideStep* s =
            t.Create("GuideStep", guide->GetGameObject()->GetTransform())->AddComponent<GuideStep>();
        s->text = text;
        s->check = check;
        guide->steps.emplace_back(s);
    }
    // A crate whose box may sit off its origin, as a piece built round a corner does.
    GameObject* Crate(const Vector3& at, const Vector3& boxOffset = {}) {
        GameObject* o = t.Create("Crate", root->GetTransform());
        o->SetTag("Cargo");
        o->GetTransform()->SetPosition(at);
        auto* box = o->AddComponent<BoxCollider>();
        box->size = {1.2f, 1.2f, 1.2f};
        box->center = boxOffset;
        auto* body = o->AddComponent<Rigidbody>();
        body->mass = 400;
        body->freezeRotation = true; // its box off its middle would tip it
        return o;
    }
    void Begin() {
        guide->GetGameObject()->SetActive(true);
        t.Frames(1);
    }
    // Moves the hook there over a second, as the crane slews and hoists.
    void HookTo(const Vector3& to) {
        const Vector3 from = hook->GetTransform()->Position();
        // Spreads the way over 60 frames: 8 m becomes moves of about 0.13 m, and the last one, at
        // 60/60, lands on the target.
        for (int f = 1; f <= 60; ++f) {
            hook->GetTransform()->SetPosition(from + (to - from) * (float(f) / 60));
            t.Frames(1);
        }
        // Half a second at rest lets a crate hanging on the hook settle before the caller reads
        // the guide.
        t.RunFor(0.5);
    }
    test::TestEngine t;
    GameObject* root = nullptr;
    CargoSystem* zone = nullptr;
    // Null until a test assigns its own hook body; HookTo() uses it without a check, so assign it
    // first.
    Rigidbody* hook = nullptr;
    Text* stepText = nullptr;
    Text* nextText = nullptr;
    LevelGuide* guide = nullptr;
};

struct OverCase {
    const char* what;
    Vector3 at;
    Vector3 boxOffset;
    bool counts;
};

// The step "over the zone" ticks exactly where a crate set down there is then counted delivered.
TEST(LevelGuide, APieceIsOverTheZoneWhereSetDownThereItCounts) {
    // What counts is the middle of the box, at plus boxOffset, and not the origin. An origin at x
    // = 2.5 with offset 1 has its middle at 3.5, outside; one at z = 3.4 with offset -1 has it at
    // 2.4, inside. The edge lies between 2.9 and 3.1.
    for (const OverCase& c : {
             OverCase{"in the middle", {0, 0.6f, 0}, {}, true},
             OverCase{"its middle just inside the edge", {2.9f, 0.6f, -2.9f}, {}, true},
             OverCase{"its middle just past the edge", {3.1f, 0.6f, 0}, {}, false},
             OverCase{"its origin inside, its box past the edge", {2.5f, 0.6f, 0}, {1, 0, 0}, false},
             OverCase{"its origin past the edge, its box inside", {0, 0.6f, 3.4f}, {0, 0, -1}, true},
         }) {
        SCOPED_TRACE(c.what);
        CargoSteps s;
        s.Step("Slew the crate over the green zone", GuideCheck::CargoOverZone);
        s.Step("Lower it onto the zone, then Release", GuideCheck::Delivered);
        s.Crate(c.at, c.boxOffset);
        s.Begin();
        s.t.Frames(2);
        // Three frames in, the crate is seen over the zone but the delivery is not ticked yet, so
        // exactly one step is expected. A second later the zone's count and the guide must agree.
        EXPECT_EQ(s.guide->Ticked(), c.counts ? 1 : 0);
        s.t.RunFor(1);
        EXPECT_EQ(s.zone->sayi, c.counts ? 1 : 0) << "the zone's own count";
        EXPECT_EQ(s.guide->Ticked(), c.counts ? 2 : 0);
    }
}

// Where the crate is let go decides: off the zone the guide goes back to the step that applies
// then, over it the delivery ends the guide.
TEST(LevelGuide, ACrateCarriedOffOrLetGoOffTheZoneTakesTheGuideBack) {
    for (bool overZone : {false, true}) {
        SCOPED_TRACE(overZone ? "let go over the zone" : "carried off and let go beside it");
        CargoSteps s;
        s.Step("Show the crane's buttons", GuideCheck::Shown);
        // The canvas is active throughout, so this step is done from the first frame and stays
        // done. That is why the guide later falls back to step 2 and not to step 1.
        s.guide->steps[0]->shown = "LevelCanvas";
        s.Step("Attach the crate", GuideCheck::CargoAttached);
        s.Step("Hoist the crate", GuideCheck::CargoLifted);
        s.Step("Slew the crate over the green zone", GuideCheck::CargoOverZone);
        s.Step("Lower it onto the zone, then Release", GuideCheck::Delivered);
        GameObject* crate = s.Crate({0, 0.6f, -8});
        GameObject* hookObject = s.t.Create("Hook", s.root->GetTransform());
        // The crate's top is at 1.2 and the hook's box reaches 0.2 below its middle, so at 1.4 the
        // two just touch.
        hookObject->GetTransform()->SetPosition({0, 1.4f, -8});
        hookObject->AddComponent<BoxCollider>()->size = {0.4f, 0.4f, 0.4f};
        s.hook = hookObject->AddComponent<Rigidbody>();
        s.hook->isKinematic = true;
        auto* props = crate->AddComponent<Props>();
        props->hookCraneR = s.hook;
        s.t.RunFor(0.5);
        s.Begin();
        // Attaches the crate to the body in hookCraneR, which therefore has to be set before this
        // call.
        props->bagla();
        s.HookTo({0, 3, -8});
        EXPECT_EQ(s.guide->Ticked(), 3) << s.stepText->GetText();
        s.HookTo({0, 3, 0});
        // Over the zone but still on the hook: the fourth step is ticked while the delivery waits
        // for the release.
        ASSERT_EQ(s.guide->Ticked(), 4) << s.stepText->GetText();
        if (overZone) {
            // Lowers the hook to 0.1 m above the height at which it took the crate, so the crate
            // has only a short way to drop when let go.
            s.HookTo({0, 1.5f, 0});
            props->kes();
            s.t.RunFor(2);
            EXPECT_EQ(s.zone->sayi, 1);
            EXPECT_EQ(s.stepText->GetText(), "All steps done");
            continue;
        }
        s.HookTo({0, 3, -8});
        // Only the over-zone step is undone here. The crate is still attached and lifted, so the
        // guide goes back by one step, from 4 to 3.
        EXPECT_EQ(s.guide->Ticked(), 3) << "carried off the zone, still on the hook";
        EXPECT_EQ(s.stepText->GetText(), "Step 4 of 5: Slew the crate over the green zone");
        props->kes();
        s.t.RunFor(2);
        EXPECT_EQ(s.zone->sayi, 0);
        // Released and back on the floor, the crate is neither attached nor lifted. The guide
        // returns to the earliest step that no longer holds, which is index 1.
        EXPECT_EQ(s.guide->Ticked(), 1) << "let go beside the zone: the hook must take it again";
        EXPECT_EQ(s.stepText->GetText(), "Step 2 of 5: Attach the crate");
        crate->GetTransform()->SetPosition({2.5f, 0.6f, 2.5f}); // nudged onto the zone after all
        s.t.RunFor(1);
        EXPECT_EQ(s.zone->sayi, 1);
        // The attach, hoist and slew steps were not done again. The zone's count completes the
        // guide even though the step at hand was still to attach the crate.
        EXPECT_EQ(s.stepText->GetText(), "All steps done") << "the job done ends the guide";
    }
}

// A stone raised beside the bucket (pushed onto a slab) is not lifted, and one fallen out of it takes
// the guide back to the first step no longer done: here the pedals, hidden since.
TEST(LevelGuide, CargoOutOfTheToolIsNotLiftedAndTakesTheGuideBack) {
    CargoSteps s;
    s.Step("Tap Drive for the pedals", GuideCheck::Shown);
    s.guide->steps[0]->shown = "Pedals";
    s.Step("Drive the bucket into the stone", GuideCheck::CargoHeld);
    s.Step("Raise the Arm", GuideCheck::CargoLifted);
    s.Step("Back up until the stone is over the green zone", GuideCheck::CargoOverZone);
    GameObject* pedals = s.t.Create("Pedals", s.root->GetTransform());
    GameObject* bucket = s.t.Create("Bucket", s.root->GetTransform());
    bucket->GetTransform()->SetPosition({0, 0.6f, -8});
    auto* indicator = s.t.Create("Sign", s.root->GetTransform())->AddComponent<CargoIndicator>();
    // The sign's box is 1.5 m wide about the bucket, so it reaches 0.75 m to each side: a stone 3
    // m away is out, one at the bucket's own position is in.
    indicator->probes.emplace_back(bucket->GetTransform());
    indicator->cargoTag = "Cargo";
    indicator->size = {1.5f, 1.5f, 1.5f};
    s.guide->indicator = indicator;
    GameObject* stone = s.Crate({3, 0.6f, -8});
    // Kinematic, so the stone stays wherever put() leaves it instead of falling while frames run.
    stone->GetComponent<Rigidbody>()->isKinematic = true;
    auto put = [&](const Vector3& at) {
        stone->GetTransform()->SetPosition(at);
        s.t.Frames(2);
    };
    s.Begin();
    EXPECT_EQ(s.guide->Ticked(), 1);
    put({3, 1.6f, -8});
    EXPECT_EQ(s.guide->Ticked(), 1) << "raised beside the bucket: neither in it nor lifted";
    put({0, 0.6f, -8});
    EXPECT_EQ(s.guide->Ticked(), 2);
    put({3, 1.6f, -8});
    // The stone is 1 m higher than it started, yet height alone does not tick the lift. The held
    // step also keeps its tick over these two frames.
    EXPECT_EQ(s.guide->Ticked(), 2) << "out of the bucket onto the slab: not lifted";
    put({0, 0.6f, -8});
    // No frame runs between this move and the stone's, so the guide sees both raised together. A
    // frame in between would find the stone 1 m below the bucket, outside the 0.75 m half height.
    bucket->GetTransform()->SetPosition({0, 1.6f, -8});
    put({0, 1.6f, -8});
    EXPECT_EQ(s.guide->Ticked(), 3);
    pedals->SetActive(false); // the Work mode's buttons are up
    put({3, 0.6f, -8});
    // Allows the guide time to go back, beyond the two frames put() runs.
    s.t.RunFor(1);
    // Going back does not stop at the step for the lost stone. The hidden pedals undo step 0 as
    // well, and the earliest undone step is the one shown.
    EXPECT_EQ(s.guide->Ticked(), 0) << s.stepText->GetText();
    EXPECT_EQ(s.stepText->GetText(), "Step 1 of 4: Tap Drive for the pedals");
}

TEST(GuideStep, RefusesNoTextAndAShownWithoutItsObject) {
    test::TestEngine t;
    GuideStep* s = t.Create("GuideStep")->AddComponent<GuideStep>();
    std::string problem;
    EXPECT_FALSE(s->Validate(&problem));
    s->text = "Show the loader buttons";
    // Text alone is enough for the default check, which needs no object named in shown.
    EXPECT_TRUE(s->Validate(&problem)) << problem;
    s->check = GuideCheck::Shown;
    EXPECT_FALSE(s->Validate(&problem));
    s->shown = "BackhoePanelPage2";
    EXPECT_TRUE(s->Validate(&problem)) << problem;
    s->check = GuideCheck::Delivered;
    EXPECT_FALSE(s->Validate(&problem)) << "shown means nothing to another check";
    // Cleared so that buttonShown is the only name left for the check to refuse.
    s->shown = "";
    s->buttonShown = "BackhoePanelButtonsPage2";
    EXPECT_FALSE(s->Validate(&problem)) << "nor the hold buttons' one";
}

} // namespace
} // namespace kivrana
