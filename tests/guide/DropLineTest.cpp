/*
 * Moves a hook and a crate over flat ground and checks where the drop line ends, where its marker
 * lies and when both vanish. Site builds the level with physics, and HookAt() and CrateAt() move
 * an object and run two frames before a test reads the result. The hook body's isKinematic flag
 * stands for stowed, so a test clears it before expecting a mark. Hidden means two things
 * together: the marker is inactive and the line has no positions.
 */
#include "guide/DropLine.h"

#include "crane/CraneController.h"
#include "crane/Props.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsModule.h"
#include "platform/physics/Rigidbody.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace kivrana {
namespace {

// Ground whose top is at y = 0, a crane with a hook 10 m up, a crate 1 m high beside it and the
// drop line, all under one level root; the crane's own box stands right under the hook.
struct Site {
    Site() {
        t.engine().AddModule(std::make_unique<PhysicsModule>());
        GameObject* root = t.Create("Level");
        Transform* r = root->GetTransform();
        GameObject* ground = t.Create("Ground", r);
        ground->GetTransform()->SetPosition({0, -0.5f, 0});
        ground->AddComponent<BoxCollider>()->size = {100, 1, 100};
        GameObject* craneObject = t.Create("Crane", r);
        crane = craneObject->AddComponent<CraneController>();
        craneObject->AddComponent<BoxCollider>()->size = {0.6f, 2, 0.6f};
        // The box is 2 m high, so it spans y 5 to 7, between the hook at 10 and the ground. A line
        // that stopped at the crane would put the mark near y = 7 instead of 0.
        craneObject->GetTransform()->SetPosition({0, 6, 0});
        hook = t.Create("Hook", craneObject->GetTransform());
        hookBody = hook->AddComponent<Rigidbody>();
        hookBody->isKinematic = true; // stowed
        hookBody->useGravity = false;
        crane->stow.hook = hook;
        crate = t.Create("Crate", r);
        crate->SetTag("Cargo");
        crate->AddComponent<BoxCollider>()->size = {1, 1, 1};
        props = crate->AddComponent<Props>();
        CrateAt({5, 0.5f, 0});
        GameObject* marked = t.Create("DropMarker", r);
        // Starts hidden, so a test that finds it active knows the drop line switched it on.
        marked->SetActive(false);
        marker = marked;
        GameObject* holder = t.Create("DropLine", r);
        // Inactive while its references are filled in; switching it on comes last, before the
        // first HookAt() runs frames.
        holder->SetActive(false);
        line = holder->AddComponent<LineRenderer>();
        drop = holder->AddComponent<DropLine>();
        drop->crane = crane;
        drop->hook = hook->GetTransform();
        drop->line = line;
        drop->marker = marker;
        holder->SetActive(true);
        HookAt({0, 10, 0});
    }
    void HookAt(const Vector3& at) {
        // Sets the world position, so the hook's place does not depend on the crane it is parented
        // to.
        hook->GetTransform()->SetPosition(at);
        t.Frames(2);
    }
    void CrateAt(const Vector3& at) {
        crate->GetTransform()->SetPosition(at);
        t.Frames(2);
    }
    // Reads the transform even while the marker is inactive, so the position alone does not tell
    // whether a mark is shown.
    Vector3 Mark() const { return marker->GetTransform()->Position(); }

    test::TestEngine t;
    CraneController* crane = nullptr;
    GameObject* hook = nullptr;
    Rigidbody* hookBody = nullptr;
    GameObject* crate = nullptr;
    Props* props = nullptr;
    GameObject* marker = nullptr;
    LineRenderer* line = nullptr;
    DropLine* drop = nullptr;
};

void ExpectNear(const Vector3& a, const Vector3& b, const std::string& what) {
    EXPECT_LT(Vector3::Distance(a, b), 1e-3f) << what << ": " << a.x << " " << a.y << " " << a.z;
}

TEST(DropLine, AStowedHookShowsNothingAndAFreeOneMarksWhereItWouldComeDown) {
    Site site;
    EXPECT_EQ(site.line->PositionCount(), 0);
    EXPECT_FALSE(site.marker->ActiveSelf());

    site.hookBody->isKinematic = false;
    struct Case {
        const char* what;
        Vector3 hook;
        Vector3 mark; // where it lies, a little above what it lies on
    };
    // The crate covers x 4.5 to 5.5 and z -0.5 to 0.5 with its top at y = 1. A hook at x = 5.2, z
    // = 0.3 therefore marks 1.03, while x = 6 misses it and marks 0.03 above the ground.
    for (const Case& c : {Case{"over the ground, past the crane under it", {0, 10, 0}, {0, 0.03f, 0}},
                          Case{"over the crate", {5.2f, 9, 0.3f}, {5.2f, 1.03f, 0.3f}},
                          Case{"beside the crate", {6, 9, 0}, {6, 0.03f, 0}}}) {
        site.HookAt(c.hook);
        ASSERT_TRUE(site.marker->ActiveSelf()) << c.what;
        ExpectNear(site.Mark(), c.mark, c.what);
        ASSERT_EQ(site.line->PositionCount(), 2) << c.what;
        ExpectNear(site.line->GetPosition(0), c.hook, c.what);
        // The line ends on the surface itself; the 0.03 m lift belongs to the marker alone.
        ExpectNear(site.line->GetPosition(1), c.mark - Vector3(0, 0.03f, 0), c.what);
    }

    site.hookBody->isKinematic = true; // stowed again
    site.t.Frames(1);
    EXPECT_EQ(site.line->PositionCount(), 0);
    EXPECT_FALSE(site.marker->ActiveSelf());
}

TEST(DropLine, ACrateOnTheHookIsLookedPastToWhatLiesUnderIt) {
    Site site;
    site.hookBody->isKinematic = false;
    site.HookAt({5, 3, 0});
    ExpectNear(site.Mark(), {5, 1.03f, 0}, "free crate under the hook");
    site.props->cargoCapture_Bool = false; // attached: it hangs under the hook
    // The crate now spans y 1.5 to 2.5, directly under the hook at 3. If it were not looked past,
    // the mark would be at 2.53 rather than 0.03.
    site.CrateAt({5, 2, 0});
    ASSERT_TRUE(site.marker->ActiveSelf());
    ExpectNear(site.Mark(), {5, 0.03f, 0}, "attached crate");
    ExpectNear(site.line->GetPosition(0), {5, 3, 0}, "the line still starts at the hook");
}

TEST(DropLine, NothingWithinReachBelowHidesIt) {
    Site site;
    site.hookBody->isKinematic = false;
    site.HookAt({0, 20, 0});
    ASSERT_TRUE(site.marker->ActiveSelf());
    site.HookAt({70, 10, 0}); // past the ground's edge at 50 m
    EXPECT_FALSE(site.marker->ActiveSelf());
    EXPECT_EQ(site.line->PositionCount(), 0);
    // Brings the mark back first, so that the shorter reach is the one thing that can hide it
    // below.
    site.HookAt({0, 20, 0});
    ASSERT_TRUE(site.marker->ActiveSelf());
    site.drop->reach = 5;
    site.t.Frames(1);
    EXPECT_FALSE(site.marker->ActiveSelf()) << "the ground lies 20 m down";
    EXPECT_EQ(site.line->PositionCount(), 0);
}

TEST(DropLine, RefusesAMissingPart) {
    test::TestEngine t;
    DropLine* d = t.Create("DropLine")->AddComponent<DropLine>();
    std::string problem;
    EXPECT_FALSE(d->Validate(&problem));
    d->crane = t.Create("Crane")->AddComponent<CraneController>();
    d->hook = t.Create("Hook")->GetTransform();
    d->line = t.Create("Line")->AddComponent<LineRenderer>();
    // Crane, hook and line are all set, which leaves the marker as the missing part.
    EXPECT_FALSE(d->Validate(&problem)) << "no marker";
    d->marker = t.Create("Marker");
    EXPECT_TRUE(d->Validate(&problem)) << problem;
}

} // namespace
} // namespace kivrana
