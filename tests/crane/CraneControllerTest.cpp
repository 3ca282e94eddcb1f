/*
 * Checks the crane controller through the ways it can be driven: keys, hold buttons, levers called
 * by name, and direct calls. Nearly every test builds a fresh CraneRig, switches crane work on or
 * off, notes the pose, applies the input, runs some frames and compares. The key tables look only
 * at the direction of a movement, while the button and lever tests also check its amount per
 * frame. Keys for the boom need both crane work and a released hook; buttons and outrigger keys
 * need only crane work.
 */
#include "CraneTestRig.h"
#include "platform/core/Reflection.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <string>
#include <vector>

namespace kivrana::test {
namespace {

// Movements within a millionth either way count as none, so rounding noise does not read as a
// direction.
int Sign(float v) {
    return v > 1e-6f ? 1 : (v < -1e-6f ? -1 : 0);
}

// Each row holds its keys for a single frame and compares the direction of all four boom
// movements, so a key that also moves a second part fails its row. Where two opposite keys are
// held, the expected sign shows which one takes precedence: A and D together give +1, the same as
// A alone.
TEST(CraneKeyTable, RowsRunInOrderWithTheirOtherwiseRowsAndGates) {
    struct Case {
        const char* name;
        std::vector<KeyCode> held;
        bool craneWork, hookReleased;
        int slew, luff, telescope, hook; // signs of yaw, boom angle, section 0, cable length changes
    };
    using K = KeyCode;
    const Case cases[] = {
        {"rotationCraneLeft slews right", {K::A}, true, true, 1, 0, 0, 0},
        {"rotationCraneRight slews left", {K::D}, true, true, -1, 0, 0, 0},
        {"both slew keys: the first row wins", {K::A, K::D}, true, true, 1, 0, 0, 0},
        {"arrowUp lowers: the angle grows", {K::W}, true, true, 0, 1, 0, 0},
        {"arrowDown raises: the angle shrinks", {K::S}, true, true, 0, -1, 0, 0},
        {"both luff keys: the first row wins", {K::W, K::S}, true, true, 0, 1, 0, 0},
        {"telescope A alone does nothing", {K::R}, true, true, 0, 0, 0, 0},
        {"telescope AB alone does nothing", {K::LeftShift}, true, true, 0, 0, 0, 0},
        {"arrowForward_A with AB retracts", {K::R, K::LeftShift}, true, true, 0, 0, -1, 0},
        {"arrowBack_B with AB extends", {K::F, K::LeftShift}, true, true, 0, 0, 1, 0},
        {"both telescope keys: retract wins", {K::R, K::F, K::LeftShift}, true, true, 0, 0, -1, 0},
        {"hookUp_A with AB lengthens the cable", {K::T, K::LeftControl}, true, true, 0, 0, 0, 1},
        {"hookDown_B with AB shortens it", {K::G, K::LeftControl}, true, true, 0, 0, 0, -1},
        {"hookDown_B alone does nothing", {K::G}, true, true, 0, 0, 0, 0},
        {"crane work off: no boom keys", {K::A, K::W, K::R, K::LeftShift}, false, true, 0, 0, 0, 0},
        {"hook stowed: no boom keys", {K::A, K::W, K::T, K::LeftControl}, true, false, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CraneRig rig;
        rig.crane->SetCraneWork(c.craneWork);
        if (c.hookReleased) {
            rig.ReleaseHook();
        }
        // Read after the hook is released, so that whatever the release changes is not counted as
        // the keys' work.
        float yaw = rig.Yaw(), angle = rig.crane->BoomAngles().x, section = rig.Section(0);
        float cable = rig.crane->limitHook;
        // All keys go down before the frame runs, so the controller meets the whole chord at once.
        for (KeyCode k : c.held) {
            rig.t.engine().GetInput().SetKeyState(k, true);
        }
        rig.t.Frames(1);
        EXPECT_EQ(Sign(rig.Yaw() - yaw), c.slew);
        EXPECT_EQ(Sign(rig.crane->BoomAngles().x - angle), c.luff);
        EXPECT_EQ(Sign(rig.Section(0) - section), c.telescope);
        EXPECT_EQ(Sign(rig.crane->limitHook - cable), c.hook);
    }
}

TEST(CraneKeyTable, OutriggerKeysNeedOnlyCraneWork) {
    struct Case {
        const char* name;
        std::vector<KeyCode> held;
        bool craneWork;
        int jackFL, jackBR, beamFL; // signs of movement
    };
    using K = KeyCode;
    const Case cases[] = {
        {"front-left jack A", {K::Alpha3, K::Alpha1}, true, 1, 0, 0},
        {"front-left jack B", {K::Alpha3, K::Alpha2}, true, -1, 0, 0},
        {"front-left jack A and B: A wins", {K::Alpha3, K::Alpha1, K::Alpha2}, true, 1, 0, 0},
        {"back-right jack B retracts like the others", {K::Alpha6, K::Alpha5}, true, 0, -1, 0},
        {"back-right jack A", {K::Alpha6, K::Alpha4}, true, 0, 1, 0},
        {"front-left beam A extends", {K::Alpha9, K::Alpha7}, true, 0, 0, 1},
        {"front-left beam B retracts", {K::Alpha9, K::Alpha8}, true, 0, 0, -1},
        {"A without AB", {K::Alpha1}, true, 0, 0, 0},
        {"crane work off", {K::Alpha3, K::Alpha1}, false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CraneRig rig;
        // This is what separates these keys from the boom keys, which do nothing in this state.
        rig.crane->SetCraneWork(c.craneWork); // the hook stays stowed
        for (KeyCode k : c.held) {
            rig.t.engine().GetInput().SetKeyState(k, true);
        }
        rig.t.Frames(1);
        // The position itself is compared with zero, not with an earlier reading, so these checks
        // hold only while the rig starts the jacks and beams at local zero.
        EXPECT_EQ(Sign(rig.crane->outriggers.racks[0].target->LocalPosition().y), c.jackFL);
        EXPECT_EQ(Sign(rig.crane->outriggers.racks[3].target->LocalPosition().y), c.jackBR);
        EXPECT_EQ(Sign(rig.crane->outriggers.supports[0].target->LocalPosition().x), c.beamFL);
        // Drawing a jack in must also clear its flag, not just move the target.
        if (c.jackBR < 0) {
            EXPECT_FALSE(rig.crane->RackUp(3));
        }
    }
}

// Runs through every hold button by index, so a button added to the range is tested too, provided
// it moves one of the parts read here.
TEST(CraneHoldButtons, WithCraneWorkOffNoButtonMovesAnything) {
    for (int i = 0; i < CraneController::kHoldButtons; ++i) {
        SCOPED_TRACE(i);
        CraneRig rig;
        rig.crane->SetCraneWork(false);
        const Outriggers& o = rig.crane->outriggers;
        const float yaw = rig.Yaw(), angle = rig.crane->BoomAngles().x, section = rig.Section(0);
        const float cable = rig.crane->limitHook;
        const Vector3 jack = o.racks[0].target->LocalPosition(), beam = o.supports[0].target->LocalPosition();
        rig.crane->Press(CraneController::HoldButton(i));
        rig.t.Frames(3);
        // Exact comparison is meant: a blocked button must not write even a tiny change.
        EXPECT_EQ(rig.Yaw(), yaw);
        EXPECT_EQ(rig.crane->BoomAngles().x, angle);
        EXPECT_EQ(rig.Section(0), section);
        EXPECT_EQ(rig.crane->limitHook, cable);
        EXPECT_EQ(o.racks[0].target->LocalPosition(), jack);
        EXPECT_EQ(o.supports[0].target->LocalPosition(), beam);
        EXPECT_EQ(rig.panel->meterArrowPos2, 0);
        rig.crane->SetCraneWork(true); // the press is still held: it moves once work is on
        rig.t.Frames(1);
        // The buttons work different parts, so a change in any one of them is enough. The first
        // jack and the first beam stand for their groups.
        const bool moved = rig.Yaw() != yaw || rig.crane->BoomAngles().x != angle ||
                           rig.Section(0) != section || rig.crane->limitHook != cable ||
                           o.racks[0].target->LocalPosition() != jack ||
                           o.supports[0].target->LocalPosition() != beam;
        EXPECT_TRUE(moved);
    }
}

TEST(CraneHoldButtons, MoveWithTheHookStowedAndCancelInPairs) {
    CraneRig rig;
    rig.crane->SetCraneWork(true);
    rig.crane->Press(CraneController::kSlewRight);
    rig.crane->Press(CraneController::kBoomRaise);
    rig.crane->Press(CraneController::kBoomExtend);
    rig.t.Frames(3);
    // Three frames at full speed: 3 degrees of slew, 0.3 degree off a boom angle of 10, and 0.3 m
    // added to a section that starts at 0.5 m.
    EXPECT_NEAR(rig.Yaw(), 3, 1e-3f);
    EXPECT_NEAR(rig.crane->BoomAngles().x, 9.7f, 1e-4f);
    EXPECT_NEAR(rig.Section(3), 0.8f, 1e-5f);
    // The first buttons are still held, so each frame now applies two equal and opposite steps.
    // Unlike the key rows, neither direction takes precedence.
    rig.crane->Press(CraneController::kSlewLeft);
    rig.crane->Press(CraneController::kBoomLower);
    rig.t.Frames(2);
    EXPECT_NEAR(rig.Yaw(), 3, 1e-3f);
    EXPECT_NEAR(rig.crane->BoomAngles().x, 9.7f, 1e-4f);
    EXPECT_EQ(rig.panel->meterArrowPos2, 3); // +1 and -1 each frame
}

TEST(CraneHoldButtons, ButtonAndKeyOfOppositeSlewsCancel) {
    CraneRig rig;
    rig.crane->SetCraneWork(true);
    rig.ReleaseHook();
    rig.crane->Press(CraneController::kSlewRight);
    // D slews left by one degree a frame, against one degree right from the button. The key needs
    // the hook released above; the button does not.
    rig.t.engine().GetInput().SetKeyState(KeyCode::D, true);
    rig.t.Frames(2);
    EXPECT_NEAR(rig.Yaw(), 0, 1e-3f);
}

TEST(CraneHoldButtons, RaisingAtTheLimitKeepsCountingAndPullsThePitch) {
    CraneRig rig;
    rig.crane->SetCraneWork(true);
    rig.drive->SetEnabled(false); // only the crane pulls the pitch
    // Half a step above the lower limit of 0: the first 0.1 degree raise would pass it and is
    // clamped, and the other nine frames cannot move the boom.
    rig.crane->luff.arrow->SetLocalEulerAngles({0.05f, 0, 0});
    // Called by hand so that the controller takes its boom angle from the arrow just turned.
    rig.crane->Start();
    float pitch = rig.engine->pitch;
    rig.crane->Press(CraneController::kBoomRaise);
    rig.t.Frames(10);
    EXPECT_FLOAT_EQ(rig.crane->BoomAngles().x, 0);
    EXPECT_EQ(rig.panel->meterArrowPos2, 10);
    // Repeats the expected pull frame by frame: each closes 0.8/60, or one seventy-fifth, of the
    // gap then left to 1.89, so the steps shrink as the pitch gets nearer.
    for (int i = 0; i < 10; ++i) {
        pitch += (1.89f - pitch) * (0.8f / 60.0f);
    }
    EXPECT_NEAR(rig.engine->pitch, pitch, 1e-4f);
}

TEST(CraneHoldButtons, TelescopeTurnsAroundFromTheFirstFrame) {
    CraneRig rig;
    rig.crane->SetCraneWork(true);
    rig.crane->Press(CraneController::kBoomExtend);
    rig.t.Frames(2);
    rig.crane->Release(CraneController::kBoomExtend);
    rig.crane->Press(CraneController::kBoomRetract);
    rig.t.Frames(1);
    EXPECT_TRUE(rig.crane->SectionsRetracting());
    // Two steps out and one back, 0.1 m each, leave the section one step beyond its start. A turn
    // that took a frame to act would leave it further out.
    EXPECT_NEAR(rig.Section(0), 0.6f, 1e-5f);
    rig.t.Frames(10);
    // Six of the ten frames cover the 0.6 m; the rest would carry it below zero if it did not
    // stop.
    EXPECT_FLOAT_EQ(rig.Section(0), 0); // stops exactly on its target
}

TEST(CraneHoldButtons, JackButtonsRewriteFlagsBeamButtonsLeaveThem) {
    CraneRig rig;
    rig.crane->SetCraneWork(true);
    // Draws the front-left jack in by key, so that its flag is false before the button is tried.
    rig.Hold({KeyCode::Alpha3, KeyCode::Alpha2});
    EXPECT_FALSE(rig.crane->RackUp(0));
    rig.crane->Press(CraneController::kJacksOut);
    rig.t.Frames(1);
    EXPECT_TRUE(rig.crane->RackUp(0));
    // Let go before the beam half, so that only the beam button acts there.
    rig.crane->Release(CraneController::kJacksOut);
    rig.Hold({KeyCode::Alpha9, KeyCode::Alpha8});
    EXPECT_FALSE(rig.crane->SupportOut(0));
    rig.crane->Press(CraneController::kBeamsOut);
    rig.t.Frames(1);
    EXPECT_FALSE(rig.crane->SupportOut(0));
    // The second beam was not touched by the keys, so a positive x can only come from the button,
    // even though the first beam's flag stays false.
    EXPECT_GT(rig.crane->outriggers.supports[1].target->LocalPosition().x, 0);
}

// What the sticks call each frame: the lever's operation by name with the rate from the deflection.
void Lever(CraneRig& rig, const char* op, float rate) {
    // Component and operation are passed as strings, so renaming either one shows up only when the
    // test runs, not when it compiles.
    InvokeAll({OperationCall{rig.crane->GetGameObject(), "CraneController", op, rate}});
}

TEST(CraneLevers, EachLeverMovesItsPartAtTheRatesShareOfItsSpeed) {
    // Full speeds a frame: slew 1 degree right, luff 0.1 degree (raising lowers the x angle),
    // telescope 0.1 m out, hook 0.1 m of cable in.
    struct Case {
        const char* op;
        float rate;
        float slew, luff, section, cable; // change over 10 frames
    } cases[] = {
        {"LeverSlew", 1, 10, 0, 0, 0},           {"LeverSlew", -0.1f, -1, 0, 0, 0},
        {"LeverLuff", 1, 0, -1, 0, 0},           {"LeverLuff", -0.25f, 0, 0.25f, 0, 0},
        {"LeverTelescope", 0.5f, 0, 0, 0.5f, 0}, {"LeverTelescope", 0, 0, 0, 0, 0},
        {"LeverHook", 1, 0, 0, 0, -1},           {"LeverHook", -0.1f, 0, 0, 0, 0.1f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.op) + " " + std::to_string(c.rate));
        CraneRig rig;
        rig.crane->SetCraneWork(true);
        rig.ReleaseHook();
        const float yaw = rig.Yaw(), angle = rig.crane->BoomAngles().x, section = rig.Section(3);
        const float cable = rig.crane->limitHook;
        // The change is speed times rate times ten frames: LeverLuff at -0.25 gives 0.1 x 0.25 x
        // 10 = 0.25 degree, added because lowering raises the x angle. The zero rate must leave
        // the telescope where it is.
        for (int i = 0; i < 10; ++i) {
            Lever(rig, c.op, c.rate);
            rig.t.Frames(1);
        }
        EXPECT_NEAR(rig.Yaw() - yaw, c.slew, 1e-3f);
        EXPECT_NEAR(rig.crane->BoomAngles().x - angle, c.luff, 1e-3f);
        EXPECT_NEAR(rig.Section(3) - section, c.section, 1e-4f);
        EXPECT_NEAR(rig.crane->limitHook - cable, c.cable, 1e-4f);
    }
}

TEST(CraneLevers, WithCraneWorkOffNoLeverMovesAnything) {
    for (const char* op : {"LeverSlew", "LeverLuff", "LeverTelescope", "LeverHook"}) {
        for (float rate : {1.0f, -1.0f}) {
            SCOPED_TRACE(std::string(op) + " " + std::to_string(rate));
            CraneRig rig;
            // With the hook already off its stow, crane work is the only condition left that can
            // hold the levers back.
            rig.ReleaseHook();
            rig.crane->SetCraneWork(false);
            const float yaw = rig.Yaw(), angle = rig.crane->BoomAngles().x, section = rig.Section(3);
            const float cable = rig.crane->limitHook;
            for (int i = 0; i < 3; ++i) {
                Lever(rig, op, rate);
                rig.t.Frames(1);
            }
            EXPECT_EQ(rig.Yaw(), yaw);
            EXPECT_EQ(rig.crane->BoomAngles().x, angle);
            EXPECT_EQ(rig.Section(3), section);
            EXPECT_EQ(rig.crane->limitHook, cable);
        }
    }
}

TEST(CraneKeys, LeftAltGivesTheKeysATenthOfTheirSpeed) {
    CraneRig rig;
    rig.crane->SetCraneWork(true);
    rig.ReleaseHook(); // the slew keys need the hook off its stow
    Input& input = rig.t.engine().GetInput();
    input.SetKeyState(KeyCode::D, true);
    rig.t.Frames(10);
    const float full = rig.Yaw();
    input.SetKeyState(KeyCode::LeftAlt, true);
    rig.t.Frames(10);
    EXPECT_NEAR(std::fabs(full), 10, 1e-3f);
    // D slews left, so full is about -10 and the slow run ends near -11: (-11 + 10) * 10 / -10 =
    // 1. A slow slew the other way would give -1.
    EXPECT_NEAR((rig.Yaw() - full) * 10 / full, 1, 1e-3f) << "a tenth, the same way";
}

// Each case makes one step of 0.1 degree by direct call, with no frame run. From 354.95 the step
// reaches 355.05 and is cut to 355; from 350 with a maximum of 345, even a downward step ends at
// 345. Angle and limits must share the 0 to 360 range: 350 read as -10 would fall below a minimum
// of 340.
TEST(CraneLuffing, ClampsAgainstLimitsReadInZeroTo360) {
    struct Case {
        float start, min, max;
        bool up;
        float expected;
    };
    for (Case c : {Case{350, 340, 355, true, 350.1f}, Case{354.95f, 340, 355, true, 355},
                   Case{340.05f, 340, 355, false, 340}, Case{350, 300, 345, false, 345}}) {
        SCOPED_TRACE(c.start);
        CraneRig rig;
        rig.crane->luff.arrow->SetLocalEulerAngles({c.start, 0, 0});
        rig.crane->Start();
        EXPECT_NEAR(rig.crane->BoomAngles().x, c.start, 1e-3f);
        rig.crane->luff.minValue = c.min;
        rig.crane->luff.maxValue = c.max;
        c.up ? rig.crane->Arron0UP() : rig.crane->Arron0DOWN();
        EXPECT_NEAR(rig.crane->BoomAngles().x, c.expected, 1e-3f);
        // The arrow's own transform must carry the clamped angle too, not just the controller's
        // stored one.
        EXPECT_NEAR(rig.crane->luff.arrow->LocalEulerAngles().x, c.expected, 1e-3f);
    }
}

TEST(CraneCylinder, HalvesFaceEachOtherAndAMissingHalfIsSkipped) {
    CraneRig rig;
    Transform* a = rig.t.Create("PisA")->GetTransform();
    Transform* b = rig.t.Create("PisB")->GetTransform();
    b->SetPosition({0, 3, 4});
    rig.crane->boomCylinder.end1 = a;
    rig.t.Frames(1);
    // With only one end set there is nothing to face, so the half must keep its rotation.
    EXPECT_EQ(a->Rotation(), Quaternion::Identity());
    rig.crane->boomCylinder.end2 = b;
    rig.t.Frames(1);
    // The offset (0, 3, 4) has length 5, which gives the unit direction (0, 0.6, 0.8). A dot
    // product of 1 fixes where each half points but leaves its roll free.
    EXPECT_NEAR(Vector3::Dot(a->Forward(), Vector3(0, 0.6f, 0.8f)), 1, 1e-4f);
    EXPECT_NEAR(Vector3::Dot(b->Forward(), Vector3(0, -0.6f, -0.8f)), 1, 1e-4f);
}

} // namespace
} // namespace kivrana::test
