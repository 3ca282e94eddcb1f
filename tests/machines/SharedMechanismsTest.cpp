/*
 * Tests the small functions that move machine parts: a clamped turn about one axis, a straight
 * slide towards a goal and the alignment of a cylinder's two ends. Turns and slides run from
 * tables, one call per row on a fresh part, with a separate test for many slide steps in a row.
 * The alignment tests call the function directly and cover facing ends, an absent end and ends at
 * the same point.
 */
#include "machines/ClampedTurn.h"
#include "machines/CylinderPair.h"
#include "machines/MachineTestSupport.h"
#include "machines/TwoPositionSlide.h"

#include <cmath>

namespace kivrana::test {
namespace {

// The axis picks the component that delta changes: 0 for x, 1 for y, 2 for z; the rows also try
// values outside that range.
struct TurnCase {
    const char* name;
    Vector3 start;
    int32_t axis;
    float delta, min, max;
    Vector3 expected;
};

class ClampedTurnCases : public ::testing::TestWithParam<TurnCase> {};

TEST_P(ClampedTurnCases, ChangesOneComponentWithinTheBoundsAndWritesTheWholeTriple) {
    const TurnCase& c = GetParam();
    TestEngine t;
    Transform* part = t.Create("part")->GetTransform();
    // Differs from every expected triple, so the part shows the right pose only if the whole
    // triple is written to it, even in the rows where the axis turns nothing.
    part->SetLocalEulerAngles({10, 20, 30});
    Vector3 angles = c.start;
    ClampedTurn(angles, c.axis, c.delta, c.min, c.max, part);
    EXPECT_EQ(angles, c.expected);
    Quaternion shown = part->LocalRotation();
    // A quaternion and its negative stand for the same rotation, so the absolute value of the dot
    // product is compared with 1.
    EXPECT_NEAR(std::fabs(Quaternion::Dot(shown, Quaternion::Euler(c.expected))), 1.0f, 1e-5f);
}

// The step is added first and the sum clamped: 350 + 0.5 and 350 - 0.5 both lie above 30 and give
// 30, while -29 - 3 = -32 gives -30. Angles are not wrapped to the range around zero beforehand.
INSTANTIATE_TEST_SUITE_P(
    Table, ClampedTurnCases,
    ::testing::Values(TurnCase{"From350UpJumpsToTheUpperBound", {350, 0, 0}, 0, 0.5f, -30, 30, {30, 0, 0}},
                      TurnCase{
                          "From350DownJumpsToTheUpperBoundToo", {350, 0, 0}, 0, -0.5f, -30, 30, {30, 0, 0}},
                      TurnCase{"InsideMovesByTheStep", {5, 0, 0}, 0, 2, -30, 30, {7, 0, 0}},
                      TurnCase{"StopsOnTheLowerBound", {-29, 0, 0}, 0, -3, -30, 30, {-30, 0, 0}},
                      TurnCase{"AxisOneTurnsY", {1, 2, 3}, 1, 4, -90, 90, {1, 6, 3}},
                      TurnCase{"AxisTwoTurnsZ", {1, 2, 3}, 2, -4, -90, 90, {1, 2, -1}},
                      TurnCase{"AxisThreeTurnsNothing", {1, 2, 3}, 3, 4, -90, 90, {1, 2, 3}},
                      TurnCase{"NegativeAxisTurnsNothing", {1, 2, 3}, -1, 4, -90, 90, {1, 2, 3}},
                      // Reversed bounds go through the clamp as given: below min gives min.
                      TurnCase{"ReversedBoundsGiveTheFirstBound", {0, 0, 0}, 0, 1, 30, -30, {30, 0, 0}}),
    [](const auto& p) { return std::string(p.param.name); });

// One call's start, goal and longest allowed step, in the part's local space.
struct SlideCase {
    const char* name;
    Vector3 start, goal;
    float maxStep;
    Vector3 expected;
};

class SlideCases : public ::testing::TestWithParam<SlideCase> {};

TEST_P(SlideCases, MovesStraightAndStopsExactlyOnTheGoal) {
    const SlideCase& c = GetParam();
    TestEngine t;
    Transform* part = t.Create("part")->GetTransform();
    part->SetLocalPosition(c.start);
    SlideTowards(part, c.goal, c.maxStep);
    Vector3 p = part->LocalPosition();
    EXPECT_NEAR(p.x, c.expected.x, 1e-5f);
    EXPECT_NEAR(p.y, c.expected.y, 1e-5f);
    EXPECT_NEAR(p.z, c.expected.z, 1e-5f);
}

// In the first row the goal is 5 units away, so a step of 1 covers a fifth of it: 0.6 and 0.8. In
// the second just 0.1 is left, less than the step, and the part must not pass the goal.
INSTANTIATE_TEST_SUITE_P(
    Table, SlideCases,
    ::testing::Values(SlideCase{"PartWay", {0, 0, 0}, {0, 3, 4}, 1, {0, 0.6f, 0.8f}},
                      SlideCase{"LastStepLandsOnTheGoal", {0, 2.9f, 0}, {0, 3, 0}, 1, {0, 3, 0}},
                      SlideCase{"AtTheGoalStays", {1, 2, 3}, {1, 2, 3}, 1, {1, 2, 3}},
                      SlideCase{"ZeroStepStays", {0, 0, 0}, {5, 0, 0}, 0, {0, 0, 0}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(SlideTowards, ReachesTheGoalBitForBitAfterManySteps) {
    TestEngine t;
    Transform* part = t.Create("part")->GetTransform();
    const Vector3 goal{0.3f, 1.7f, -0.9f};
    // The way is about 1.95 units, so the 53rd step arrives; the other calls check that the part
    // then stays put.
    for (int i = 0; i < 200; ++i) {
        SlideTowards(part, goal, 0.037f);
    }
    EXPECT_EQ(part->LocalPosition(), goal);
}

TEST(CylinderPair, BothEndsFaceEachOtherAfterTheLateStep) {
    TestEngine t;
    Transform* arm = t.Create("arm")->GetTransform();
    // The turned parent makes the first end's local and world axes differ, so an alignment worked
    // out in local space would fail.
    arm->SetLocalEulerAngles({25, 40, 10});
    Transform* end1 = t.Create("barrel", arm)->GetTransform();
    Transform* end2 = t.Create("rod")->GetTransform();
    end1->SetLocalPosition({0.2f, 0.5f, 1});
    end2->SetPosition({-1, 2.5f, 3});
    end2->SetEulerAngles({0, 0, 70});
    AlignCylinderPair(end1, end2);
    ExpectFacing(end1, end2);
}

TEST(CylinderPair, AnAbsentEndSkipsThePairAndCoincidentEndsStayFinite) {
    TestEngine t;
    Transform* end = t.Create("barrel")->GetTransform();
    end->SetEulerAngles({0, 30, 0});
    Quaternion before = end->Rotation();
    AlignCylinderPair(end, nullptr);
    AlignCylinderPair(nullptr, end);
    // The absent end is tried on both sides, and neither call may turn the end that is there.
    EXPECT_EQ(end->Rotation(), before);

    Transform* same = t.Create("rod")->GetTransform();
    AlignCylinderPair(end, same); // both at the origin: no direction to face
    Vector3 e = same->EulerAngles();
    // Normalising a zero direction could put NaN into the rotation, which would show up in these
    // angles.
    EXPECT_TRUE(std::isfinite(e.x) && std::isfinite(e.y) && std::isfinite(e.z));
    EXPECT_EQ(end->Rotation(), before);
}

} // namespace
} // namespace kivrana::test
