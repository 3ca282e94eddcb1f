/*
 * Checks the order in which components hear their lifecycle calls while objects are shown, hidden,
 * stepped, copied and destroyed. A recorder component appends each call to one static list, which
 * the fixture clears before a test starts. Tests add recorders, drive frames through the test
 * engine, then compare what Take returns with the expected list. Take also empties the list, so a
 * comparison covers just the calls since the last one. A second component holds nothing but
 * references, to show how copying a tree redirects them.
 */
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Register.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kivrana {

// Records every call it gets as "name:event".
class TestRecorder : public Component {
public:
    // One list for all recorders keeps the calls in the order they came, and it outlives the
    // components, so a destroyed one's last calls can still be read.
    static std::vector<std::string>& Calls() {
        static std::vector<std::string> calls;
        return calls;
    }
    std::string label;

    // The label is read at the time of the call: a call made before the label is set is recorded
    // with an empty name, as ":created".
    void Note(const std::string& event) { Calls().push_back(label + ":" + event); }
    void OnCreated() override { Note("created"); }
    void OnEnabled() override { Note("enabled"); }
    void OnDisabled() override { Note("disabled"); }
    void Start() override { Note("start"); }
    void FrameStep() override { Note("frame"); }
    void LateStep() override { Note("late"); }
    void PhysicsStep() override { Note("physics"); }
    void OnDestroyed() override { Note("destroyed"); }

    // Leaves a note after each wait, so the list shows where in the frame the sequence resumed.
    // The last wait is far longer than the few short frames the tests run, so the sequence stays
    // unfinished until something ends it.
    Sequence Waits() {
        Note("seq-begin");
        co_await NextFrame();
        Note("seq-next-frame");
        co_await EndOfFrame();
        Note("seq-end-of-frame");
        co_await WaitSeconds(10.0f);
        Note("seq-never");
    }
};

KIVRANA_COMPONENT(TestRecorder) {
    KV_FIELD(label);
}

class TestLinks : public Component {
public:
    Ref<GameObject> inner;
    Ref<GameObject> outer;
    Ref<Transform> part;
    std::vector<Ref<GameObject>> many;
};

KIVRANA_COMPONENT(TestLinks) {
    KV_FIELD(inner);
    KV_FIELD(outer);
    KV_FIELD(part);
    KV_FIELD(many);
}

namespace {

class Lifecycle : public ::testing::Test {
protected:
    // The list is static and would otherwise carry calls over from the test before.
    void SetUp() override { TestRecorder::Calls().clear(); }
    // The label can only be set once AddComponent has returned. On a shown object the created and
    // enabled calls have been made by then, without a name; on a hidden one they come later and
    // carry it.
    TestRecorder* Add(GameObject* o, const std::string& label) {
        auto* r = o->AddComponent<TestRecorder>();
        r->label = label;
        return r;
    }
    // The calls so far; physics steps only when asked (their count per frame follows the clock).
    std::vector<std::string> Take(bool withPhysics = false) {
        std::vector<std::string> calls;
        for (const std::string& c : TestRecorder::Calls()) {
            if (withPhysics || c.find(":physics") == std::string::npos) {
                calls.push_back(c);
            }
        }
        // Emptying here makes a bare Take() a way to drop the setup's calls before the part under
        // test.
        TestRecorder::Calls().clear();
        return calls;
    }
    test::TestEngine t;
};

using Calls = std::vector<std::string>;

TEST_F(Lifecycle, StartComesBeforeTheFirstStepsAndStepsKeepTheFrameOrder) {
    GameObject* o = t.Create("a");
    Add(o, "a");
    // Added at run time on a shown object: created and enabled at once (label set afterwards).
    EXPECT_EQ(Take(), (Calls{":created", ":enabled"}));
    t.Frames(2); // frame 1: 1/60 s, no physics step yet; frame 2: one physics step
    // The physics step belongs to the second frame and runs ahead of that frame's FrameStep. Start
    // does not come again.
    EXPECT_EQ(Take(true), (Calls{"a:start", "a:frame", "a:late", "a:physics", "a:frame", "a:late"}));
}

TEST_F(Lifecycle, HiddenObjectsAreNotCreatedUntilShown) {
    GameObject* parent = t.Create("parent");
    parent->SetActive(false);
    // The child is not hidden itself, only through its parent, so this checks that the parent's
    // state reaches down the tree.
    GameObject* child = t.Create("child", parent->GetTransform());
    auto* r = Add(child, "c");
    t.Frames(1);
    EXPECT_TRUE(Take().empty());
    EXPECT_FALSE(r->IsCreated());
    parent->SetActive(true);
    EXPECT_EQ(Take(), (Calls{"c:created", "c:enabled"}));
    parent->SetActive(false);
    EXPECT_EQ(Take(), (Calls{"c:disabled"}));
    // Showing again enables without a second created. Start is still due, because the object was
    // hidden again before a frame ran.
    parent->SetActive(true);
    t.Frames(1);
    EXPECT_EQ(Take(), (Calls{"c:enabled", "c:start", "c:frame", "c:late"}));
}

TEST_F(Lifecycle, DisabledComponentsGetNoSteps) {
    auto* r = Add(t.Create("a"), "a");
    Take();
    r->SetEnabled(false);
    t.Frames(3);
    EXPECT_EQ(Take(), (Calls{"a:disabled"}));
    // The component was disabled before its first frame, so its Start is still owed and comes in
    // the first frame after it is enabled.
    r->SetEnabled(true);
    t.Frames(1);
    EXPECT_EQ(Take(), (Calls{"a:enabled", "a:start", "a:frame", "a:late"}));
}

TEST_F(Lifecycle, SequencesResumeAtTheirPlaceInTheFrame) {
    auto* r = Add(t.Create("a"), "a");
    t.Frames(1);
    Take();
    // The sequence runs up to its first wait inside StartSequence, so its first note is there
    // before the next frame.
    r->StartSequence(r->Waits());
    EXPECT_EQ(Take(), (Calls{"a:seq-begin"}));
    t.Frames(1);
    // Next-frame waits resume after the frame steps and before the late steps; end-of-frame waits after.
    EXPECT_EQ(Take(), (Calls{"a:frame", "a:seq-next-frame", "a:late", "a:seq-end-of-frame"}));
}

TEST_F(Lifecycle, HidingEndsSequencesAndShowingDoesNotRestartThem) {
    auto* r = Add(t.Create("a"), "a");
    r->StartSequence(r->Waits());
    r->GetGameObject()->SetActive(false);
    // Hiding ends the sequence at once; no frame has to pass before the count drops to zero.
    EXPECT_EQ(t.engine().RunningSequenceCount(), 0u);
    r->GetGameObject()->SetActive(true);
    t.Frames(3);
    for (const std::string& call : Take()) {
        EXPECT_EQ(call.find("seq-next-frame"), std::string::npos) << call;
    }
    // A hidden object starts no sequence at all.
    r->GetGameObject()->SetActive(false);
    EXPECT_FALSE(r->StartSequence(r->Waits()));
}

TEST_F(Lifecycle, DestroyHappensAtTheEndOfTheFrameAndHandlesGoNull) {
    GameObject* parent = t.Create("p");
    GameObject* child = t.Create("c", parent->GetTransform());
    auto* r = Add(child, "c");
    t.Frames(1);
    Ref<GameObject> parentRef(parent), childRef(child);
    Ref<TestRecorder> recorderRef(r);
    r->StartSequence(r->Waits());
    Take();
    // Only the parent is destroyed; the child and its recorder must go with it.
    Destroy(parent);
    EXPECT_TRUE(parentRef); // still there until the frame ends
    t.Frames(1);
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(recorderRef);
    EXPECT_EQ(t.engine().RunningSequenceCount(), 0u);
    Calls calls = Take();
    // Guards the index below: with fewer than two calls, size() - 2 would wrap round. The frame's
    // ordinary calls may come first, so just the last two are compared.
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[calls.size() - 2], "c:disabled");
    EXPECT_EQ(calls.back(), "c:destroyed");
    EXPECT_EQ(GameObject::Find("c"), nullptr);
}

TEST_F(Lifecycle, InstantiateCopiesTreesAndRemapsInnerReferences) {
    GameObject* original = t.Create("machine");
    GameObject* boom = t.Create("boom", original->GetTransform());
    boom->GetTransform()->SetLocalPosition({1, 2, 3});
    GameObject* ground = t.Create("ground");
    auto* links = original->AddComponent<TestLinks>();
    links->inner = boom;
    links->outer = ground;
    links->part = boom->GetTransform();
    // One list mixes a reference into the copied tree with one out of it, so the elements must be
    // remapped one by one.
    links->many = {boom, ground};
    Add(original, "m");
    Take();

    GameObject* copy = Instantiate(original);
    ASSERT_NE(copy, original);
    Transform* copiedBoom = copy->GetTransform()->Find("boom");
    ASSERT_NE(copiedBoom, nullptr);
    EXPECT_NE(copiedBoom, boom->GetTransform());
    EXPECT_EQ(copiedBoom->LocalPosition(), (Vector3{1, 2, 3}));

    auto* copiedLinks = copy->GetComponent<TestLinks>();
    ASSERT_NE(copiedLinks, nullptr);
    // References to the boom now lead to the copy's own boom, while those to the ground, which
    // lies outside the copied tree, stay as they were.
    EXPECT_EQ(copiedLinks->inner.Get(), copiedBoom->GetGameObject());
    EXPECT_EQ(copiedLinks->part.Get(), copiedBoom);
    EXPECT_EQ(copiedLinks->outer.Get(), ground);
    ASSERT_EQ(copiedLinks->many.size(), 2u);
    EXPECT_EQ(copiedLinks->many[0].Get(), copiedBoom->GetGameObject());
    EXPECT_EQ(copiedLinks->many[1].Get(), ground);
    // The copy runs its lifecycle at once, with the copied field values.
    EXPECT_EQ(Take(), (Calls{"m:created", "m:enabled"}));
}

TEST_F(Lifecycle, FindSeesOnlyShownObjects) {
    GameObject* o = t.Create("Panel");
    EXPECT_EQ(GameObject::Find("Panel"), o);
    o->SetActive(false);
    EXPECT_EQ(GameObject::Find("Panel"), nullptr);
}

} // namespace
} // namespace kivrana
