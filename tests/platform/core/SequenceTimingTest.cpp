/*
 * Checks how long a component's coroutine sequences wait and what ends them early. Each test
 * builds its own engine, starts a sequence on a fresh component and advances time with RunFor,
 * then reads stage to see which waits have finished. One sequence waits on real time and records
 * its start and end; the other waits on game time and jumps straight to stage 10.
 */
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Register.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

namespace kivrana {

// The staged scene change of the menu: 1.75 s, 0.35 s and 0.17 s of real time.
class TestStagedLoad : public Component {
public:
    double startedAt = -1, loadAt = -1;
    int stage = 0;
    Sequence Run() {
        startedAt = Time::RealtimeSinceStartup();
        co_await WaitRealtime(1.75f);
        stage = 1;
        co_await WaitRealtime(0.35f);
        stage = 2;
        co_await WaitRealtime(0.17f);
        stage = 3;
        loadAt = Time::RealtimeSinceStartup();
    }
    Sequence GameTimeWait() {
        co_await WaitSeconds(1.0f);
        stage = 10;
    }
};

KIVRANA_COMPONENT(TestStagedLoad) {}

namespace {

TEST(SequenceTiming, StagedRealTimeWaitsAddUpWithinAFrame) {
    test::TestEngine t;
    auto* c = t.Create("menu")->AddComponent<TestStagedLoad>();
    t.Frames(3);
    c->StartSequence(c->Run());
    t.RunFor(1.72);
    EXPECT_EQ(c->stage, 0);
    t.RunFor(3.0);
    ASSERT_EQ(c->stage, 3);
    // 1.75 + 0.35 + 0.17 = 2.27: the total may run over by a sixtieth of a second, but not under.
    EXPECT_NEAR(c->loadAt - c->startedAt, 2.27, 1.0 / 60 + 1e-6);
    EXPECT_GE(c->loadAt - c->startedAt, 2.27 - 1e-6);
}

TEST(SequenceTiming, HidingTheObjectEndsTheSequence) {
    test::TestEngine t;
    auto* c = t.Create("menu")->AddComponent<TestStagedLoad>();
    c->StartSequence(c->Run());
    // 2.0 s falls after the first wait (1.75 s) and before the second ends (2.10 s), so the object
    // is hidden in the middle of a wait.
    t.RunFor(2.0);
    ASSERT_EQ(c->stage, 1);
    c->GetGameObject()->SetActive(false);
    c->GetGameObject()->SetActive(true);
    t.RunFor(2.0);
    EXPECT_EQ(c->stage, 1);
}

TEST(SequenceTiming, StoppedThroughItsHandle) {
    test::TestEngine t;
    auto* c = t.Create("menu")->AddComponent<TestStagedLoad>();
    SequenceHandle h = c->StartSequence(c->Run());
    c->StopSequence(h);
    EXPECT_FALSE(h);
    t.RunFor(3.0);
    EXPECT_EQ(c->stage, 0);
}

TEST(SequenceTiming, GameTimeWaitsFollowTheTimeScale) {
    test::TestEngine t;
    auto* c = t.Create("menu")->AddComponent<TestStagedLoad>();
    t.engine().GetClock().timeScale = 0.0f;
    c->StartSequence(c->GameTimeWait());
    t.RunFor(2.0);
    EXPECT_EQ(c->stage, 0);
    t.engine().GetClock().timeScale = 1.0f;
    // The extra 0.05 s leaves room for frame rounding.
    t.RunFor(1.05);
    EXPECT_EQ(c->stage, 10);
}

} // namespace
} // namespace kivrana
