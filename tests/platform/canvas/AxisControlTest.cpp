/*
 * Wires HoldButtons to AxisControls and checks the value that Input reports for each axis. A press
 * calls Hold and a release calls Let on the same object, both by name through an OperationCall.
 * Events go straight to the buttons, so no canvas or hit test takes part.
 */
#include "platform/canvas/AxisControl.h"
#include "platform/canvas/HoldButton.h"
#include "platform/core/Input.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

namespace kivrana {
namespace {

TEST(AxisControl, HeldPedalsFeedTheirAxisUntilReleasedOrHidden) {
    test::TestEngine t;
    auto pedal = [&](const char* name, const char* axis, float value) {
        GameObject* o = t.Create(name);
        auto* c = o->AddComponent<AxisControl>();
        c->axis = axis;
        c->value = value;
        auto* b = o->AddComponent<HoldButton>();
        b->onPress = {OperationCall{o, "AxisControl", "Hold", {}}};
        b->onRelease = {OperationCall{o, "AxisControl", "Let", {}}};
        return b;
    };
    // Gas and reverse share one axis with opposite values, which lets the test see which pedal
    // holds it.
    HoldButton* gas = pedal("Gas", "Vertical", 1);
    HoldButton* reverse = pedal("Reverse", "Vertical", -1);
    HoldButton* left = pedal("SteerLeft", "Horizontal", -1);
    t.Frames(1);

    // Each finger has its own pointer id, and a release carries the id that pressed.
    PointerEvent thumb1{1, 0, {}}, thumb2{2, 0, {}};
    gas->OnPointerDown(thumb1);
    left->OnPointerDown(thumb2);
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 1);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), -1);

    // Reverse held too, then gas let go: reverse still holds the axis.
    reverse->OnPointerDown(PointerEvent{3, 0, {}});
    gas->OnPointerUp(thumb1);
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), -1);
    reverse->OnPointerUp(PointerEvent{3, 0, {}});
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0);

    // Hiding a held control lets its axis go.
    left->GetGameObject()->SetActive(false);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0);
}

} // namespace
} // namespace kivrana
