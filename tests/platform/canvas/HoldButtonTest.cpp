/*
 * Presses hold buttons with one or more pointers and compares the exact order of the calls they
 * make. A press logs "<name> down", the last release "<name> up", and a stepper adds "step" for
 * each frame held in between. The tests cover the ways a hold can end, by lifting, hiding,
 * disabling or turning off interaction, and the look that goes with it. One more test loads the
 * binding from a scene file in a temporary resources folder.
 */
#include "platform/canvas/HoldButton.h"
#include "platform/canvas/CanvasTestSupport.h"
#include "platform/core/Assets.h"
#include "support/TempDir.h"

#include <algorithm>

namespace kivrana {
namespace {

class HoldButtons : public test::CanvasFixture {
protected:
    HoldButton* Hold(const std::string& name, float x, GameObject* parent = nullptr) {
        auto* b = Element(name, x, 200, 100, 100, parent)->AddComponent<HoldButton>();
        b->onPress = {Call(name + " down")};
        b->onRelease = {Call(name + " up")};
        return b;
    }
    // Steps carry no button name, so Steps() counts them for all steppers together; use one at a
    // time, or clear the log in between.
    HoldButton* Stepper(const std::string& name, float x, GameObject* parent = nullptr) {
        HoldButton* b = Hold(name, x, parent);
        b->whileHeld = {Call("step")};
        return b;
    }
    long Steps() const { return std::count(calls->marks.begin(), calls->marks.end(), "step"); }
    using Marks = std::vector<std::string>;
};

TEST_F(HoldButtons, WhileHeldRunsOnceEveryFrameHeldWhateverThePointerCount) {
    Stepper("Frontbucketfor", 900);
    canvas->PointerDown(1, 0, {900, 200});
    t.Frames(5);
    // The press is handled in the first of the five frames, and that frame steps as well.
    EXPECT_EQ(Steps(), 5);
    // A second thumb on the same button does not double the step.
    canvas->PointerDown(2, 0, {920, 200});
    t.Frames(3);
    EXPECT_EQ(Steps(), 8);
    canvas->PointerUp(1, 0, {900, 200});
    t.Frames(2);
    // One thumb is still down, so lifting the other neither releases the button nor misses a step:
    // 8 + 2.
    EXPECT_EQ(Steps(), 10);
    // The frame of the last lift makes no step, nor any after it.
    canvas->PointerUp(2, 0, {920, 200});
    t.Frames(4);
    EXPECT_EQ(Steps(), 10);
    EXPECT_EQ(calls->marks.front(), "Frontbucketfor down");
    EXPECT_EQ(calls->marks.back(), "Frontbucketfor up");
    // One "down", ten steps and one "up": the second thumb added no press or release of its own.
    EXPECT_EQ(calls->marks.size(), 12u);
}

TEST_F(HoldButtons, AHiddenDisabledOrNonInteractableButtonStopsStepping) {
    struct Case {
        const char* what;
        void (*stop)(HoldButton*);
    } cases[] = {
        {"hidden", [](HoldButton* b) { b->GetGameObject()->SetActive(false); }},
        {"its parent hidden",
         [](HoldButton* b) { b->GetTransform()->Parent()->GetGameObject()->SetActive(false); }},
        {"disabled", [](HoldButton* b) { b->SetEnabled(false); }},
        {"not interactable", [](HoldButton* b) { b->SetInteractable(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own full-screen page as the button's parent, so hiding the parent in
        // one case leaves the canvas and the later cases alone.
        GameObject* page = Element(std::string("Page ") + c.what, 640, 360, 1280, 720);
        HoldButton* b = Stepper("Ticksup", 900, page);
        // The log is shared by the cases; without this the second would count 6 steps instead of
        // 3.
        calls->marks.clear();
        canvas->PointerDown(1, 0, {900, 200});
        t.Frames(3);
        c.stop(b);
        t.Frames(3);
        EXPECT_EQ(Steps(), 3);
        // The release is logged although the thumb is still down, so whatever onRelease stops is
        // stopped even when the button vanishes.
        EXPECT_EQ(calls->marks.back(), "Ticksup up");
        // Shown and enabled again under the same thumb, it stays let go.
        page->SetActive(true);
        // Undoes all four ways of stopping, whichever the case used. The hold must not resume:
        // that takes a new press.
        b->GetGameObject()->SetActive(true);
        b->SetEnabled(true);
        b->SetInteractable(true);
        t.Frames(3);
        EXPECT_EQ(Steps(), 3);
        EXPECT_FALSE(b->IsHeld());
        // Lifts pointer 1 before the next case presses with it again; hiding the page then puts
        // its button out of the way.
        canvas->PointerUp(1, 0, {900, 200});
        t.Frames(1);
        page->SetActive(false);
    }
}

TEST_F(HoldButtons, TwoPointersHoldTwoButtonsAndReleaseEachWhereverLifted) {
    HoldButton* boom = Hold("kolukaldir", 900);
    HoldButton* gas = Hold("gaz", 200);

    canvas->PointerDown(1, 0, {900, 200});
    canvas->PointerDown(2, 0, {200, 200});
    t.Frames(1);
    EXPECT_TRUE(boom->IsHeld());
    EXPECT_TRUE(gas->IsHeld());
    EXPECT_EQ(calls->marks, (Marks{"kolukaldir down", "gaz down"}));

    // The first thumb slides off its button and lifts over empty screen.
    canvas->PointerMove(1, {640, 600});
    canvas->PointerUp(1, 0, {640, 600});
    t.Frames(1);
    EXPECT_FALSE(boom->IsHeld());
    EXPECT_TRUE(gas->IsHeld());

    // Lifted over the other button: still the one it pressed is released.
    canvas->PointerUp(2, 0, {900, 200});
    // Pointer 2 is lifted over the button at 900, which is no longer held; "gaz up" shows that the
    // release follows the press, not the position.
    t.Frames(1);
    EXPECT_FALSE(gas->IsHeld());
    EXPECT_EQ(calls->marks, (Marks{"kolukaldir down", "gaz down", "kolukaldir up", "gaz up"}));
}

TEST_F(HoldButtons, OneButtonUnderTwoPointersPressesOnceAndReleasesWithTheLast) {
    HoldButton* boom = Hold("kolukaldir", 900);
    canvas->PointerDown(1, 0, {880, 200});
    canvas->PointerDown(2, 0, {920, 200});
    canvas->PointerUp(1, 0, {880, 200});
    // Two presses and one lift arrive within a single frame; the button must count its pointers
    // rather than take the first lift as its release.
    t.Frames(1);
    EXPECT_TRUE(boom->IsHeld());
    EXPECT_EQ(calls->marks, Marks{"kolukaldir down"});
    canvas->PointerUp(2, 0, {920, 200});
    t.Frames(1);
    EXPECT_EQ(calls->marks, (Marks{"kolukaldir down", "kolukaldir up"}));
}

TEST_F(HoldButtons, HidingAHeldButtonReleasesItOnce) {
    HoldButton* boom = Hold("kolukaldir", 900);
    canvas->PointerDown(1, 0, {900, 200});
    t.Frames(1);
    boom->GetGameObject()->SetActive(false);
    // The button was let go when it was hidden, so this lift must find nothing left to release; a
    // second "up" would run onRelease twice.
    canvas->PointerUp(1, 0, {900, 200});
    t.Frames(1);
    EXPECT_EQ(calls->marks, (Marks{"kolukaldir down", "kolukaldir up"}));
}

// Lit while held, and a tap for at least kLeastLit: a short one is seen to have acted.
TEST_F(HoldButtons, StaysLitWhileHeldAndATapLightsItBriefly) {
    HoldButton* b = Hold("ayakgenisac", 900);
    EXPECT_EQ(b->Look(), ButtonLook::Normal);
    canvas->PointerDown(1, 0, {900, 200});
    canvas->PointerUp(1, 0, {900, 200});
    t.Frames(1);
    EXPECT_EQ(b->Look(), ButtonLook::Held) << "tapped within a frame";
    // Stops just short of the least time; the 0.1 after it carries the clock past the end.
    t.RunFor(HoldButton::kLeastLit - 0.05);
    EXPECT_EQ(b->Look(), ButtonLook::Held);
    t.RunFor(0.1);
    EXPECT_EQ(b->Look(), ButtonLook::Normal);
    canvas->PointerDown(1, 0, {900, 200});
    t.RunFor(2);
    EXPECT_EQ(b->Look(), ButtonLook::Held) << "held long";
    canvas->PointerUp(1, 0, {900, 200});
    t.Frames(1);
    // The least time runs from the press and is not added after the release, so a long hold goes
    // dark at once.
    EXPECT_EQ(b->Look(), ButtonLook::Normal) << "let go after its least time lit";
    canvas->PointerDown(1, 0, {900, 200});
    canvas->PointerUp(1, 0, {900, 200});
    t.Frames(1);
    b->SetInteractable(false);
    // The tap's light is still running here, and Disabled takes precedence over it.
    EXPECT_EQ(b->Look(), ButtonLook::Disabled);
    b->SetInteractable(true);
    b->GetGameObject()->SetActive(false);
    b->GetGameObject()->SetActive(true);
    EXPECT_EQ(b->Look(), ButtonLook::Normal) << "hidden, it lets go of its light too";
}

TEST_F(HoldButtons, IgnoresOtherMouseButtonsAndNonInteractable) {
    HoldButton* boom = Hold("kolukaldir", 900);
    // The second argument is the mouse button: pointer 1 presses with button 1, which is not the
    // primary one.
    canvas->PointerDown(1, 1, {900, 200});
    t.Frames(1);
    EXPECT_FALSE(boom->IsHeld());
    boom->interactable = false;
    canvas->PointerUp(1, 1, {900, 200});
    canvas->PointerDown(1, 0, {900, 200});
    canvas->PointerUp(1, 0, {900, 200});
    t.Frames(1);
    // Not even an "up" is logged: a release without an accepted press does nothing.
    EXPECT_TRUE(calls->marks.empty());
}

// The resources folder is global state, so it is saved before being pointed at the temporary one.
// The destructor restores it before dir is destroyed, which keeps later tests from reading a
// folder that belongs to this one.
class HoldButtonFile : public test::CanvasFixture {
protected:
    HoldButtonFile() : saved_(Assets::ResourcesDir()) { Assets::SetResourcesDir(dir.Path()); }
    ~HoldButtonFile() override { Assets::SetResourcesDir(saved_); }

    test::TempDir dir;

private:
    std::filesystem::path saved_;
};

TEST_F(HoldButtonFile, WhileHeldComesFromTheSceneFile) {
    // LoadSceneNow("S") reads this as scenes/S.json. "@log" refers to the object whose id is
    // "log", and the calls must go to that object's log, not to the fixture's own.
    dir.Write("scenes/S.json", R"({"objects": [
        {"id": "log", "components": [{"type": "CanvasCallLog"}]},
        {"name": "Panel", "components": [{"type": "Canvas"}], "children": [
            {"name": "Clam", "position": [900, 200, 0], "components": [
                {"type": "RectTransform", "width": 92, "height": 92}, {"type": "Image"},
                {"type": "HoldButton", "whileHeld": [
                    {"target": "@log", "component": "CanvasCallLog", "op": "Mark", "arg": "for"},
                    {"target": "@log", "component": "CanvasCallLog", "op": "Mark", "arg": "rea"}]}]}]}
    ]})");
    std::string error;
    ASSERT_TRUE(t.engine().LoadSceneNow("S", &error)) << error;
    auto* log = GameObject::Find("log")->GetComponent<CanvasCallLog>();
    canvas->PointerDown(1, 0, {900, 200});
    t.Frames(2);
    canvas->PointerUp(1, 0, {900, 200});
    t.Frames(2);
    // Two frames held, two calls per frame in the order of the file; the two frames after the lift
    // add nothing.
    EXPECT_EQ(log->marks, (std::vector<std::string>{"for", "rea", "for", "rea"}));
}

} // namespace
} // namespace kivrana
