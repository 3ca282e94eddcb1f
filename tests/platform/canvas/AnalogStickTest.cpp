#include "platform/canvas/AnalogStick.h"
#include "platform/canvas/CanvasTestSupport.h"
#include "platform/core/Input.h"

#include <gtest/gtest.h>

namespace kivrana::test {
namespace {

// Two sticks side by side, each reaching full deflection 50 canvas units from its centre.
class AnalogStickTest : public CanvasFixture {
protected:
    AnalogStickTest() {
        left = Stick("LeftStick", 300, "Pad Left X", "Pad Left Y");
        right = Stick("RightStick", 900, "Pad Right X", "Pad Right Y");
        t.Frames(1);
    }
    AnalogStick* Stick(const std::string& name, float x, const char* padX, const char* padY) {
        GameObject* o = Element(name, x, 200, 120, 120);
        auto* s = o->AddComponent<AnalogStick>();
        s->reach = 50;
        s->padX = padX;
        s->padY = padY;
        s->knob = Element(name + "Knob", x, 200, 40, 40, o)->GetTransform();
        return s;
    }
    void ExpectAt(const AnalogStick* s, Vector2 d) {
        EXPECT_NEAR(s->Deflection().x, d.x, 1e-4f);
        EXPECT_NEAR(s->Deflection().y, d.y, 1e-4f);
    }

    AnalogStick* left = nullptr;
    AnalogStick* right = nullptr;
};

TEST_F(AnalogStickTest, ItsDeflectionFollowsThePointerFromItsCentreHeldAtFullBeyondItsReach) {
    struct Case {
        Vector2 to;
        Vector2 deflection;
    } cases[] = {{{300, 200}, {0, 0}},        {{325, 200}, {0.5f, 0}}, {{300, 150}, {0, -1}},
                 {{280, 230}, {-0.4f, 0.6f}}, {{500, 900}, {1, 1}},    {{0, 0}, {-1, -1}}};
    canvas->PointerDown(1, 0, {310, 210}); // off the centre: the knob jumps to the thumb
    t.Frames(1);
    ExpectAt(left, {0.2f, 0.2f});
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.to.x) + "," + std::to_string(c.to.y));
        canvas->PointerMove(1, c.to);
        t.Frames(1);
        ExpectAt(left, c.deflection);
        EXPECT_NEAR(left->knob->LocalPosition().x, c.deflection.x * 50, 1e-3f);
        EXPECT_NEAR(left->knob->LocalPosition().y, c.deflection.y * 50, 1e-3f);
    }
    ExpectAt(right, {0, 0});
}

TEST_F(AnalogStickTest, TwoThumbsWorkTwoSticksEachKeepingItsOwnPointer) {
    canvas->PointerDown(1, 0, {300, 200});
    canvas->PointerDown(2, 0, {900, 200});
    canvas->PointerMove(1, {300, 240});
    canvas->PointerMove(2, {880, 200});
    t.Frames(1);
    ExpectAt(left, {0, 0.8f});
    ExpectAt(right, {-0.4f, 0});
    // A third finger on a held stick takes nothing from the first.
    canvas->PointerDown(3, 0, {310, 200});
    canvas->PointerMove(3, {350, 200});
    t.Frames(1);
    ExpectAt(left, {0, 0.8f});
    // One thumb lifted: its stick springs back, the other stays where it is held.
    canvas->PointerUp(1, 0, {300, 240});
    t.Frames(1);
    ExpectAt(left, {0, 0});
    EXPECT_FALSE(left->IsHeld());
    EXPECT_EQ(left->knob->LocalPosition(), Vector3(0, 0, 0));
    ExpectAt(right, {-0.4f, 0});
    // A thumb dragged off the stick still works it until it is lifted, wherever.
    canvas->PointerMove(2, {600, 500});
    t.Frames(1);
    ExpectAt(right, {-1, 1});
    canvas->PointerUp(2, 0, {600, 500});
    t.Frames(1);
    ExpectAt(right, {0, 0});
}

TEST_F(AnalogStickTest, AHiddenStickLetsGoAndDoesNotTakeThePointerBack) {
    canvas->PointerDown(1, 0, {300, 200});
    canvas->PointerMove(1, {340, 200});
    t.Frames(1);
    ExpectAt(left, {0.8f, 0});
    left->GetGameObject()->SetActive(false);
    EXPECT_FALSE(left->IsHeld());
    left->GetGameObject()->SetActive(true);
    canvas->PointerMove(1, {350, 200});
    t.Frames(1);
    ExpectAt(left, {0, 0});
}

TEST_F(AnalogStickTest, TheGamePadsSticksDeflectTheSticksNoPointerHolds) {
    Input& in = t.engine().GetInput();
    in.SetAxisSource("pad", "Pad Left X", 0.3f);
    in.SetAxisSource("pad", "Pad Left Y", -1);
    in.SetAxisSource("pad", "Pad Right Y", 0.6f);
    t.Frames(1);
    ExpectAt(left, {0.3f, -1});
    ExpectAt(right, {0, 0.6f});
    EXPECT_NEAR(right->knob->LocalPosition().y, 30, 1e-3f);
    // A thumb on the stick wins over the pad while it holds it.
    canvas->PointerDown(1, 0, {300, 200});
    canvas->PointerMove(1, {300, 225});
    t.Frames(1);
    ExpectAt(left, {0, 0.5f});
    canvas->PointerUp(1, 0, {300, 225});
    t.Frames(1);
    ExpectAt(left, {0.3f, -1});
}

} // namespace
} // namespace kivrana::test
