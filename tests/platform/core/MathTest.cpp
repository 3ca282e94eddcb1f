/*
 * Checks the vector, quaternion and scalar helpers against the conventions the rest of the code
 * relies on: turning directions, Euler order, angle ranges, clamping and wrapping. Results that
 * pass through trigonometry are compared within a tolerance, while landing on a target is compared
 * exactly.
 */
#include "platform/core/Math.h"

#include <gtest/gtest.h>

namespace kivrana {
namespace {

// The tolerance is absolute and applies to each component by itself.
void ExpectNear(const Vector3& a, const Vector3& b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

TEST(Math, EulerTurnsAsTheConventionsSay) {
    struct Case {
        Vector3 euler;
        Vector3 in;
        Vector3 out;
    } cases[] = {
        {{0, 90, 0}, Vector3::Forward(), Vector3::Right()}, // yaw right, seen from above
        {{90, 0, 0}, Vector3::Forward(), Vector3::Down()},  // pitch tips the nose down
        {{0, 0, 90}, Vector3::Right(), Vector3::Up()},      // roll about Z
        {{0, -90, 0}, Vector3::Forward(), Vector3::Left()},
    };
    for (const Case& c : cases) {
        ExpectNear(Quaternion::Euler(c.euler) * c.in, c.out);
    }
}

// In a quaternion product the rightmost factor acts first, so the Z turn stands last.
TEST(Math, EulerOrderIsZThenXThenY) {
    Vector3 e{30, 40, 50};
    Quaternion composed = Quaternion::AngleAxis(e.y, Vector3::Up()) *
                          Quaternion::AngleAxis(e.x, Vector3::Right()) *
                          Quaternion::AngleAxis(e.z, Vector3::Forward());
    Vector3 v{0.3f, -0.7f, 0.2f};
    ExpectNear(Quaternion::Euler(e) * v, composed * v);
}

TEST(Math, EulerAnglesReadBackInZeroTo360) {
    struct Case {
        Vector3 set;
        Vector3 read;
    } cases[] = {
        {{-10, 0, 0}, {350, 0, 0}},      {{0, -90, 0}, {0, 270, 0}}, {{10, 20, 30}, {10, 20, 30}},
        {{0, 0, -0.5f}, {0, 0, 359.5f}}, {{0, 360, 0}, {0, 0, 0}},   {{45, 200, 10}, {45, 200, 10}},
    };
    for (const Case& c : cases) {
        Vector3 got = Quaternion::Euler(c.set).EulerAngles();
        // Angles are compared as plain numbers, not modulo 360: a 360 degree turn that read back
        // as 359.999 would fail.
        ExpectNear(got, c.read, 2e-3f);
        for (float a : {got.x, got.y, got.z}) {
            EXPECT_GE(a, 0.0f);
            EXPECT_LT(a, 360.0f);
        }
    }
}

TEST(Math, LookRotationPointsForwardAndKeepsUp) {
    Vector3 target = Vector3{1, 2, 3}.Normalized();
    Quaternion q = Quaternion::LookRotation(target, Vector3::Up());
    ExpectNear(q * Vector3::Forward(), target);
    // The target slopes upwards, so the turned up axis cannot equal the world's; it must lean
    // towards it, and the right axis must stay level.
    EXPECT_GT(Vector3::Dot(q * Vector3::Up(), Vector3::Up()), 0.0f);
    EXPECT_NEAR(Vector3::Dot(q * Vector3::Right(), Vector3::Up()), 0.0f, 1e-5f);
}

TEST(Math, InterpolationsClampTheirFactor) {
    EXPECT_FLOAT_EQ(Mathf::Lerp(1, 3, 2.0f), 3.0f);
    EXPECT_FLOAT_EQ(Mathf::Lerp(1, 3, -1.0f), 1.0f);
    Quaternion a = Quaternion::Euler(0, 10, 0), b = Quaternion::Euler(0, 50, 0);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Lerp(a, b, 5.0f), b), 0.0f, 1e-3f);
    // The shorter way: blending towards the negated quaternion is the same rotation.
    Quaternion nb{-b.x, -b.y, -b.z, -b.w};
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Lerp(a, nb, 0.5f), Quaternion::Euler(0, 30, 0)), 0.0f, 0.5f);
}

TEST(Math, MoveTowardsStopsExactlyOnTheTarget) {
    Vector3 p{0, 0, 0}, goal{1, 0, 0};
    // Three steps reach about 0.9, the fourth would overshoot and lands on 1, and the remaining
    // ones must not move the point.
    for (int i = 0; i < 20; ++i) {
        p = Vector3::MoveTowards(p, goal, 0.3f);
    }
    EXPECT_EQ(p, goal);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0.0f, 1.0f, 0.4f), 0.4f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0.9f, 1.0f, 0.4f), 1.0f);
}

TEST(Math, RepeatWrapsBothDirections) {
    EXPECT_FLOAT_EQ(Mathf::Repeat(370.0f, 360.0f), 10.0f);
    // -10 is brought into range by adding one length: -10 + 360 = 350.
    EXPECT_FLOAT_EQ(Mathf::Repeat(-10.0f, 360.0f), 350.0f);
    // The upper end is not part of the range, so the length itself wraps to 0.
    EXPECT_FLOAT_EQ(Mathf::Repeat(360.0f, 360.0f), 0.0f);
}

} // namespace
} // namespace kivrana
