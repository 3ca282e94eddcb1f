/*
 * Drives three mission components by calling their trigger and button methods directly, with no
 * physics running, and checks what they do to game objects, stored values and the log. Small
 * fixtures create the objects and hand their pointers to the component. A test then sends tagged
 * colliders through OnTriggerEnter and lets engine frames pass. The sand pool is judged by when
 * its heaps appear, the lift by its height, doors, button looks and two stored keys, and the signs
 * by which group is active. The components need their references set before the first frame, which
 * is why the fixtures wire everything first.
 */
#include "missions/ElevatorSystem.h"
#include "missions/MissionTestSupport.h"
#include "missions/SandPoolSystem.h"
#include "missions/YonTabelasiControl.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kivrana {
namespace {

// ---- sand pool ----

struct SandPool {
    // Pair k sits at index k, so slot 0 of the arrays stays null. The frame at the end lets the
    // component start with its references already in place.
    SandPool() {
        pool = t.Create("SandPool")->AddComponent<SandPoolSystem>();
        for (size_t k = 1; k <= 10; ++k) {
            a[k] = Heap("SandGroupA" + std::to_string(k));
            b[k] = Heap("SandGroupB" + std::to_string(k));
            pool->SandGroupA[k] = a[k];
            pool->SandGroupB[k] = b[k];
        }
        t.Frames(1);
    }
    GameObject* Heap(const std::string& name) {
        GameObject* o = t.Create(name);
        o->SetActive(false);
        return o;
    }

    test::TestEngine t;
    SandPoolSystem* pool = nullptr;
    std::array<GameObject*, 11> a{}, b{};
};

TEST(SandPoolSystem, MaterialFillsThePoolOnePairEveryFifthOfASecond) {
    SandPool sand;
    sand.pool->OnTriggerEnter(test::TaggedCollider(sand.t, "SandPool"));
    EXPECT_FALSE(sand.a[1]->ActiveSelf()) << "the first pair waits 0.2 s";
    std::vector<std::function<bool()>> shown;
    for (size_t k = 1; k <= 10; ++k) {
        shown.push_back([&sand, k] { return sand.a[k]->ActiveSelf(); });
        shown.push_back([&sand, k] { return sand.b[k]->ActiveSelf(); });
    }
    // The limit of 2.5 s lies past the last pair at 2.0 s, so the fill has time to end before the
    // sequence count is read below. A heap that never shows keeps the time -1 and fails the wait
    // check.
    std::vector<double> at = test::FirstTimes(sand.t, shown, 2.5);
    for (size_t k = 1; k <= 10; ++k) {
        SCOPED_TRACE("pair " + std::to_string(k));
        // Each pair takes two slots, A then B, so pair k has its A time at 2 * (k - 1). Pair 3
        // reads at[4] and measures from pair 2 at at[2]; pair 1 has no predecessor and measures
        // from the trigger.
        const double previous = k == 1 ? 0.0 : at[2 * (k - 2)];
        EXPECT_TRUE(test::WaitedFor(at[2 * (k - 1)] - previous, 0.2));
        EXPECT_EQ(at[2 * (k - 1)], at[2 * (k - 1) + 1]) << "A and B of a pair show in the same frame";
    }
    EXPECT_TRUE(test::WaitedFor(at[18], 2.0)) << "the last pair";
    EXPECT_EQ(sand.t.engine().RunningSequenceCount(), 0u);
    for (size_t k = 1; k <= 10; ++k) {
        EXPECT_TRUE(sand.a[k]->ActiveSelf() && sand.b[k]->ActiveSelf()) << "nothing is hidden again";
    }
}

TEST(SandPoolSystem, OnlySandPoolMaterialFillsIt) {
    SandPool sand;
    // The first two are near misses, one in lower case and one a mere prefix, so the tag has to
    // match whole and with its case.
    for (const char* tag : {"sandpool", "Sand", "kargo", "Untagged"}) {
        sand.pool->OnTriggerEnter(test::TaggedCollider(sand.t, tag));
    }
    sand.t.RunFor(2.5);
    EXPECT_EQ(sand.t.engine().RunningSequenceCount(), 0u);
    for (size_t k = 1; k <= 10; ++k) {
        EXPECT_FALSE(sand.a[k]->ActiveSelf() || sand.b[k]->ActiveSelf()) << k;
    }
}

// Times from the first entry: the fills run from 0 to 2.0 s and from 0.5 to 2.5 s. The checks fall
// at 0.5 s with both running, at 0.75 s just after the second shows pair 1, at 2.15 s with one
// left and at 2.65 s with none.
TEST(SandPoolSystem, EveryEntryRunsItsOwnFillAlongsideTheOthers) {
    SandPool sand;
    sand.pool->OnTriggerEnter(test::TaggedCollider(sand.t, "SandPool"));
    sand.t.RunFor(0.5);
    sand.pool->OnTriggerEnter(test::TaggedCollider(sand.t, "SandPool"));
    EXPECT_EQ(sand.t.engine().RunningSequenceCount(), 2u);
    // The first fill showed pair 1 at 0.2 s; only the second can show it again (at 0.7 s).
    sand.a[1]->SetActive(false);
    sand.t.RunFor(0.25);
    EXPECT_TRUE(sand.a[1]->ActiveSelf());
    sand.t.RunFor(1.4);
    EXPECT_EQ(sand.t.engine().RunningSequenceCount(), 1u) << "the first fill ended at 2.0 s";
    sand.t.RunFor(0.5);
    EXPECT_EQ(sand.t.engine().RunningSequenceCount(), 0u);
}

// ---- lift ----

constexpr float kTop = 1.0f;
constexpr float kBottom = 0.95f; // 0.05 below: four steps of 0.015 reach it, the fourth 0.01 past

struct Lift {
    // Runs no frame itself, so a test can still write stored values that the lift will find when
    // it starts. Callers run one frame before they use the lift. The x of 3 and z of -2 differ
    // from zero so that a move which resets them would be noticed.
    explicit Lift(float startY) {
        innerDoor = t.Create("AsansorIcKapi");
        outerDoor = t.Create("AsansorDisKapi");
        passive = t.Create("AsansorPasif");
        passive->SetActive(false);
        active = t.Create("AsansorAktif");
        active->SetActive(false);
        platform = t.Create("Platform");
        platform->GetTransform()->SetPosition({3, startY, -2});
        auto clip = std::make_shared<AudioClip>();
        clip->sampleRate = 8000;
        clip->channels = 1;
        // 80000 silent samples at 8000 per second make 10 s of sound, long enough that a started
        // source is still playing when a test looks.
        clip->samples.assign(80000, 0);
        sound = platform->AddComponent<AudioSource>();
        sound->clip = clip;
        sound->playOnAwake = false;
        lift = platform->AddComponent<ElevatorSystem>();
        lift->AsansorIcKapi = innerDoor;
        lift->AsansorDisKapi = outerDoor;
        lift->AsansorPasif = passive;
        lift->AsansorAktif = active;
        lift->AsansorCikmaYuksekligi = kTop;
        lift->AsansorInmeYuksekligi = kBottom;
        lift->AsansorSesi = sound;
    }

    void MachineEnters(const std::string& tag = "Asansor") {
        lift->OnTriggerEnter(test::TaggedCollider(t, tag, "machine"));
    }
    float Y() const { return platform->GetTransform()->Position().y; }
    // Looks at both objects, so a lit button with the passive look still showing does not count as
    // active.
    bool ButtonActive() const { return active->ActiveSelf() && !passive->ActiveSelf(); }
    // The tests count on a missing key reading 0 here; where absence itself matters they ask the
    // store with Has.
    int32_t Down() { return t.store().Get("asansoriniyor"); }
    int32_t Up() { return t.store().Get("asansorcikiyor"); }

    test::TestEngine t;
    // Declared after the engine, so it is destroyed first and takes its sink out of the log before
    // the engine goes.
    test::LogLines log;
    GameObject *innerDoor, *outerDoor, *passive, *active, *platform;
    AudioSource* sound;
    ElevatorSystem* lift;
};

struct LiftStartCase {
    const char* name;
    float y;
    bool innerShown, outerShown;
};

// An active door object is a closed door, so the open one is the one hidden. The heights are
// compared exactly: 1.001 is no longer the top and leaves both doors closed. The two keys are set
// before the first frame to stand for a lift left moving, and starting must remove them without
// moving the platform.
TEST(ElevatorSystem, StartOpensTheDoorOfTheHeightTheLiftStandsAtExactly) {
    const std::vector<LiftStartCase> cases = {
        {"at the top", kTop, false, true},
        {"at the bottom", kBottom, true, false},
        {"between the heights", 0.97f, true, true},
        {"just above the top", 1.001f, true, true},
    };
    for (const LiftStartCase& c : cases) {
        SCOPED_TRACE(c.name);
        Lift lift(c.y);
        lift.t.store().Set("asansoriniyor", 1);
        lift.t.store().Set("asansorcikiyor", 1);
        lift.t.Frames(1);
        EXPECT_FALSE(lift.t.store().Has("asansoriniyor"));
        EXPECT_FALSE(lift.t.store().Has("asansorcikiyor"));
        EXPECT_EQ(lift.Y(), c.y) << "a lift that was moving when the app closed starts still";
        EXPECT_TRUE(lift.passive->ActiveSelf());
        EXPECT_EQ(lift.innerDoor->ActiveSelf(), c.innerShown);
        EXPECT_EQ(lift.outerDoor->ActiveSelf(), c.outerShown);
    }
}

struct LiftEntryCase {
    const char* name;
    int down, up; // -1: absent
    const char* tag;
    bool lights;
};

TEST(ElevatorSystem, AMachineLightsTheButtonOnlyWhileTheLiftStandsStill) {
    const std::vector<LiftEntryCase> cases = {
        {"standing, keys absent", -1, -1, "Asansor", true},
        {"standing, keys 0", 0, 0, "Asansor", true},
        {"moving down", 1, 0, "Asansor", false},
        {"moving down, up absent", 1, -1, "Asansor", false},
        {"moving up", 0, 1, "Asansor", false},
        {"both set", 1, 1, "Asansor", false},
        // Only 1 means moving, but one key must still read 0.
        {"down holds 2", 2, 0, "Asansor", true},
        {"up holds 2", 0, 2, "Asansor", true},
        {"neither key reads 0", 2, 2, "Asansor", false},
        {"other tag", -1, -1, "asansor", false},
        {"untagged", -1, -1, "Untagged", false},
    };
    for (const LiftEntryCase& c : cases) {
        SCOPED_TRACE(c.name);
        Lift lift(0.97f);
        lift.t.Frames(1);
        // The keys are written after the first frame because starting removes them. No further
        // frame runs before the machine enters, so a key set to 1 is read as it stands and does
        // not move the lift first.
        if (c.down >= 0) {
            lift.t.store().Set("asansoriniyor", c.down);
        }
        if (c.up >= 0) {
            lift.t.store().Set("asansorcikiyor", c.up);
        }
        lift.MachineEnters(c.tag);
        EXPECT_EQ(lift.ButtonActive(), c.lights);
        EXPECT_NE(lift.active->ActiveSelf(), lift.passive->ActiveSelf()) << "one look at a time";
    }
}

struct LiftButtonCase {
    const char* name;
    float y;
    const char* key; // set to 1, or null
};

// At or above the top the lift goes down, at or below the bottom it goes up. A press between the
// heights still puts the passive look back, but sets no key, logs nothing and starts no sound.
TEST(ElevatorSystem, TheButtonStartsTheLiftFromEitherHeightAndOnlyThere) {
    const std::vector<LiftButtonCase> cases = {
        {"at the top it goes down", kTop, "asansoriniyor"},
        {"above the top it goes down", 1.2f, "asansoriniyor"},
        {"at the bottom it goes up", kBottom, "asansorcikiyor"},
        {"below the bottom it goes up", 0.5f, "asansorcikiyor"},
        {"between the heights nothing moves", 0.97f, nullptr},
    };
    for (const LiftButtonCase& c : cases) {
        SCOPED_TRACE(c.name);
        Lift lift(c.y);
        lift.t.Frames(1);
        lift.MachineEnters();
        lift.lift->AsansorAktifButon();
        EXPECT_TRUE(lift.passive->ActiveSelf());
        EXPECT_FALSE(lift.active->ActiveSelf());
        // The null check comes first because building a std::string from a null pointer is
        // undefined; the case without a key then expects 0.
        EXPECT_EQ(lift.Down(), c.key && std::string(c.key) == "asansoriniyor" ? 1 : 0);
        EXPECT_EQ(lift.Up(), c.key && std::string(c.key) == "asansorcikiyor" ? 1 : 0);
        // Count compares whole lines, and this message is spelled with a plain o where the travel
        // messages have ö, so the texts must be kept as they are.
        EXPECT_EQ(lift.log.Count("Asansor çalışmaya başladı"), c.key ? 1 : 0);
        EXPECT_EQ(lift.sound->IsPlaying(), c.key != nullptr);
        if (c.key) {
            EXPECT_TRUE(lift.innerDoor->ActiveSelf() && lift.outerDoor->ActiveSelf()) << "doors close";
            EXPECT_FALSE(lift.t.store().HasPendingChanges()) << "the start is saved at once";
        }
    }
}

// From 1.0 the heights are 0.985, 0.97, 0.955 and 0.94. The third is still above 0.95, so the lift
// travels on; the fourth is past it, and that same frame still logs the travel line, then clears
// the key and opens the outer door. No machine enters here, as the button method works without
// one.
TEST(ElevatorSystem, TheLiftStepsAFixedAmountEachFrameAndStopsJustPastTheOtherHeight) {
    Lift lift(kTop);
    lift.t.Frames(1);
    lift.lift->AsansorAktifButon();
    for (int frame = 1; frame <= 4; ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        lift.t.Frames(1);
        EXPECT_NEAR(lift.Y(), kTop - 0.015f * float(frame), 1e-6f);
        EXPECT_EQ(lift.platform->GetTransform()->Position().x, 3.0f);
        EXPECT_EQ(lift.platform->GetTransform()->Position().z, -2.0f);
        EXPECT_EQ(lift.log.Count("Asansör iniyor"), frame);
        EXPECT_EQ(lift.Down(), frame < 4 ? 1 : 0);
        EXPECT_TRUE(lift.innerDoor->ActiveSelf());
        EXPECT_EQ(lift.outerDoor->ActiveSelf(), frame < 4) << "the outer door opens on arrival";
        EXPECT_EQ(lift.log.Count("Asansör indi"), frame < 4 ? 0 : 1);
    }
    EXPECT_TRUE(lift.t.store().HasPendingChanges()) << "the arrival is not saved by itself";
    lift.t.Frames(10);
    EXPECT_NEAR(lift.Y(), 0.94f, 1e-6f) << "not clamped to the height, and still after arriving";
    EXPECT_EQ(lift.log.Count("Asansör iniyor"), 4);
}

TEST(ElevatorSystem, ARoundTripGoesThroughTheFourStatesOfTheTable) {
    Lift lift(kTop);
    lift.t.Frames(1);
    // At the top: inner door open; a machine lights the button.
    EXPECT_FALSE(lift.innerDoor->ActiveSelf());
    lift.MachineEnters();
    ASSERT_TRUE(lift.ButtonActive());
    lift.lift->AsansorAktifButon();
    // Moving down: both doors closed; a machine entering does not light the button, and pressing
    // it between the heights changes nothing.
    lift.t.Frames(2);
    EXPECT_EQ(lift.Down(), 1);
    EXPECT_TRUE(lift.innerDoor->ActiveSelf() && lift.outerDoor->ActiveSelf());
    lift.MachineEnters();
    EXPECT_FALSE(lift.ButtonActive());
    // Two steps down the platform is at 0.97, between the heights, so this press can neither turn
    // the lift round nor start it again. The start message counted at the end stays at two for the
    // same reason.
    lift.lift->AsansorAktifButon();
    EXPECT_EQ(lift.Down(), 1);
    EXPECT_EQ(lift.Up(), 0);
    lift.t.Frames(2);
    // At the bottom: outer door open.
    EXPECT_EQ(lift.Down(), 0);
    EXPECT_FALSE(lift.outerDoor->ActiveSelf());
    lift.MachineEnters();
    ASSERT_TRUE(lift.ButtonActive());
    lift.lift->AsansorAktifButon();
    // Moving up until the platform reaches the top again.
    int frames = 0;
    // The climb starts from 0.94, and four steps of 0.015 make 1.0 only on paper: float rounding
    // may leave the fourth a hair short and call for a fifth. The checks therefore allow four or
    // more frames and an overshoot of less than one step. The bound of 20 ends the loop if the
    // lift never arrives.
    while (lift.Up() == 1 && frames < 20) {
        lift.t.Frames(1);
        ++frames;
        EXPECT_TRUE(lift.outerDoor->ActiveSelf());
    }
    EXPECT_EQ(lift.log.Count("Asansör çıkıyor"), frames);
    EXPECT_GE(frames, 4);
    EXPECT_GE(lift.Y(), kTop);
    EXPECT_LT(lift.Y(), kTop + 0.015f);
    EXPECT_EQ(lift.log.Count("Asansör çıktı"), 1);
    EXPECT_FALSE(lift.innerDoor->ActiveSelf()) << "the inner door opens at the top";
    EXPECT_EQ(lift.log.Count("Asansor çalışmaya başladı"), 2);
}

// ---- direction signs ----

TEST(YonTabelasiControl, ItsTagSwitchesTheSignGroupsAndOthersDoNot) {
    test::TestEngine t;
    GameObject* open = t.Create("YonTabelasiGrup1OpenController");
    open->SetActive(false);
    GameObject* close = t.Create("YonTabelasiGrup2CloseController");
    auto* signs = t.Create("Signs")->AddComponent<YonTabelasiControl>();
    signs->YonTabelasiGrup1OpenController = open;
    signs->YonTabelasiGrup2CloseController = close;
    t.Frames(1);
    // The first tag differs from the right one only in case. After these three the groups must be
    // as they began, open hidden and close shown, before the exact tag swaps them.
    for (const char* tag : {"yontabelasicontrol", "Asansor", "Untagged"}) {
        signs->OnTriggerEnter(test::TaggedCollider(t, tag));
    }
    EXPECT_FALSE(open->ActiveSelf());
    EXPECT_TRUE(close->ActiveSelf());
    signs->OnTriggerEnter(test::TaggedCollider(t, "YonTabelasiControl"));
    EXPECT_TRUE(open->ActiveSelf());
    EXPECT_FALSE(close->ActiveSelf());
}

} // namespace
} // namespace kivrana
