/*
 * Feeds raw key, axis and mouse changes to Input and checks what the game then reads. Key changes
 * are collected until BeginFrame, which turns them into Down, Held and Up for that one frame, so
 * each test sets state, begins a frame and then asks.
 */
#include "platform/core/Input.h"

#include <gtest/gtest.h>

namespace kivrana {
namespace {

TEST(Input, EdgesLastOneFrame) {
    Input in;
    in.SetKeyState(KeyCode::LeftShift, true);
    in.BeginFrame();
    EXPECT_TRUE(in.Down(KeyCode::LeftShift));
    EXPECT_TRUE(in.Held(KeyCode::LeftShift));
    in.BeginFrame();
    EXPECT_FALSE(in.Down(KeyCode::LeftShift));
    EXPECT_TRUE(in.Held(KeyCode::LeftShift));
    in.SetKeyState(KeyCode::LeftShift, false);
    in.BeginFrame();
    EXPECT_TRUE(in.Up(KeyCode::LeftShift));
    EXPECT_FALSE(in.Held(KeyCode::LeftShift));
}

TEST(Input, APressAndReleaseInOneFrameCountAsAPress) {
    Input in;
    in.SetKeyState(KeyCode::Keypad8, true);
    in.SetKeyState(KeyCode::Keypad8, false);
    in.BeginFrame();
    // Held states alone would show no change here. The press is kept for this frame and the
    // release follows in the next, so a quick tap is not lost.
    EXPECT_TRUE(in.Down(KeyCode::Keypad8));
    in.BeginFrame();
    EXPECT_TRUE(in.Up(KeyCode::Keypad8));
}

TEST(Input, AnAliasHoldsItsKeyWhileItsOwnKeyIsHeld) {
    Input in;
    // Each pair is the pressed key and the key it holds. One key may hold several, and an alias to
    // None holds nothing.
    in.SetKeyAliases(
        {{KeyCode::PadA, KeyCode::J}, {KeyCode::PadA, KeyCode::R}, {KeyCode::PadB, KeyCode::None}});
    in.SetKeyState(KeyCode::PadA, true);
    in.SetKeyState(KeyCode::PadB, true);
    in.BeginFrame();
    EXPECT_TRUE(in.Down(KeyCode::J));
    EXPECT_TRUE(in.Held(KeyCode::R));
    EXPECT_FALSE(in.Held(KeyCode::None));
    in.SetKeyState(KeyCode::R, true); // the key itself as well: released only when both are
    in.SetKeyState(KeyCode::PadA, false);
    in.BeginFrame();
    EXPECT_TRUE(in.Up(KeyCode::J));
    EXPECT_TRUE(in.Held(KeyCode::R));
    EXPECT_FALSE(in.Up(KeyCode::R));
    // With the aliases gone, pressing PadA again no longer reaches J.
    in.SetKeyAliases({});
    in.SetKeyState(KeyCode::PadA, true);
    in.BeginFrame();
    EXPECT_FALSE(in.Held(KeyCode::J));
}

TEST(Input, TheEmptyKeyCodeNeverMatches) {
    Input in;
    in.SetKeyState(KeyCode::None, true);
    in.BeginFrame();
    EXPECT_FALSE(in.Held(KeyCode::None));
    EXPECT_FALSE(in.Down(KeyCode::None));
}

TEST(Input, AxesFromKeysAndSourcesTakeTheStrongest) {
    Input in;
    in.SetKeyState(KeyCode::UpArrow, true);
    in.BeginFrame();
    EXPECT_FLOAT_EQ(in.Axis("Vertical"), 1.0f);
    in.SetKeyState(KeyCode::UpArrow, false);
    in.SetAxisSource("pad", "Vertical", -0.5f);
    in.BeginFrame();
    EXPECT_FLOAT_EQ(in.Axis("Vertical"), -0.5f);
    in.SetAxisSource("script", "Horizontal", 3.0f);
    // A source's value is limited to the axis range, 3 becoming 1, and it can be read without a
    // new frame.
    EXPECT_FLOAT_EQ(in.Axis("Horizontal"), 1.0f);
    in.AddMouseDelta(4, -2);
    in.AddScroll(1);
    in.BeginFrame();
    // Mouse movement is not limited like the other axes, and it lasts one frame: the next
    // BeginFrame reads 0.
    EXPECT_FLOAT_EQ(in.Axis("Mouse X"), 4.0f);
    EXPECT_FLOAT_EQ(in.Axis("Mouse Y"), -2.0f);
    EXPECT_FLOAT_EQ(in.Axis("Mouse ScrollWheel"), 1.0f);
    in.BeginFrame();
    EXPECT_FLOAT_EQ(in.Axis("Mouse X"), 0.0f);
}

TEST(Input, KeyNamesRoundTrip) {
    for (const char* name :
         {"LeftShift", "RightShift", "Keypad8", "Keypad5", "Space", "F12", "A", "Alpha1"}) {
        auto key = KeyFromName(name);
        ASSERT_TRUE(key) << name;
        EXPECT_EQ(KeyName(*key), name);
    }
    // Names are case-sensitive.
    EXPECT_FALSE(KeyFromName("leftshift"));
}

} // namespace
} // namespace kivrana
