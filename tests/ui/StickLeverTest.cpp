#include "ui/StickLever.h"
#include "machines/RearArron.h"
#include "platform/canvas/CanvasTestSupport.h"

#include <gtest/gtest.h>

namespace kivrana::test {
namespace {

// An arm whose first turned member (the swing) makes 60 degrees a second, 1 a frame, worked by the
// x axis of a stick reaching full deflection 50 canvas units from its centre, the sign flipped.
class StickLeverTest : public CanvasFixture {
protected:
    StickLeverTest() {
        GameObject* machine = t.Create("Machine");
        arm = machine->AddComponent<RearArron>();
        arm->Arrow[0].target = t.Create("Swing", machine->GetTransform())->GetTransform();
        arm->Arrow[0].speed = 60;
        arm->Arrow[0].minValue = -90;
        arm->Arrow[0].maxValue = 90;
        GameObject* o = Element("LeftStick", 300, 200, 120, 120);
        stick = o->AddComponent<AnalogStick>();
        stick->reach = 50;
        auto* lever = o->AddComponent<StickLever>();
        lever->stick = stick;
        lever->sign = -1;
        lever->move = {OperationCall{machine, "RearArron", "LeverArrow1", 0.0f}};
        t.Frames(1);
    }
    float Angle() const { return arm->Arrow[0].angles.x; }

    RearArron* arm = nullptr;
    AnalogStick* stick = nullptr;
};

TEST_F(StickLeverTest, ThePartMovesAtTheShareOfItsSpeedTheDeflectionAsks) {
    struct Case {
        float dx; // canvas units right of the centre
        float degreesIn30Frames;
    } cases[] = {
        {0, 0},               // at rest
        {2, 0},               // inside the dead zone
        {3, -3.0f * 1.0001f}, // just outside it: a tenth, 0.1 a frame
        {26.25f, -9.75f},     // halfway: 0.325 of the speed
        {50, -30},            // full
        {-80, 30},            // full the other way, held there dragged beyond the stick
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dx);
        canvas->PointerDown(1, 0, {300, 200});
        canvas->PointerMove(1, {300 + c.dx, 200});
        t.Frames(1); // the press lands in this frame's UI step, after the lever's step
        const float before = Angle();
        t.Frames(30);
        EXPECT_NEAR(Angle() - before, c.degreesIn30Frames, 0.01f);
        canvas->PointerUp(1, 0, {300 + c.dx, 200});
        t.Frames(1);
    }
}

TEST_F(StickLeverTest, ReleasedOrHiddenTheStickStopsThePart) {
    canvas->PointerDown(1, 0, {350, 200});
    t.Frames(5);
    canvas->PointerUp(1, 0, {350, 200});
    t.Frames(1);
    const float released = Angle();
    t.Frames(10);
    EXPECT_FLOAT_EQ(Angle(), released);
    canvas->PointerDown(1, 0, {350, 200});
    t.Frames(5);
    stick->GetGameObject()->SetActive(false);
    const float hidden = Angle();
    stick->GetGameObject()->SetActive(true);
    t.Frames(10);
    EXPECT_FLOAT_EQ(Angle(), hidden);
}

} // namespace
} // namespace kivrana::test
