/*
 * Checks that the smoke's emission rate and particle size follow the throttle. A Stack sets the
 * Vertical axis and lets game time run; the tests then read the result from the particle system
 * and from the smoke's own throttle value, which also depends on the drive being enabled.
 */
#include "scenery/ExhaustSmoke.h"

#include "machines/CarControllerEX.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

namespace kivrana {
namespace {

// A machine's drive with no wheels, and the smoke on its stack: only the throttle axis matters.
struct Stack {
    Stack() {
        GameObject* machine = t.Create("Machine");
        drive = machine->AddComponent<CarControllerEX>();
        GameObject* pipe = t.Create("Exhaust", machine->GetTransform());
        smoke = pipe->AddComponent<ParticleSystem>();
        smoke->maxParticles = 200;
        exhaust = pipe->AddComponent<ExhaustSmoke>();
        exhaust->drive = drive;
        exhaust->smoke = smoke;
        t.Frames(1);
    }
    // The axis keeps its value after the call, so each call carries on from the state the last one
    // left.
    void Throttle(float axis, double seconds) {
        t.engine().GetInput().SetAxisSource("script", "Vertical", axis);
        t.RunFor(seconds);
    }

    test::TestEngine t;
    CarControllerEX* drive = nullptr;
    ParticleSystem* smoke = nullptr;
    ExhaustSmoke* exhaust = nullptr;
};

TEST(ExhaustSmoke, ThickensWithTheThrottleAndThinsWhenItIsLetGo) {
    Stack s;
    s.Throttle(0, 2.0);
    EXPECT_FLOAT_EQ(s.smoke->emissionRate, s.exhaust->idleRate);
    EXPECT_FLOAT_EQ(s.smoke->startSize, s.exhaust->idleSize);
    const int idling = s.smoke->Pool().Alive();
    EXPECT_GT(idling, 0) << "an idling engine still smokes";

    // Three frames of full pedal must leave the throttle short of half; the next two seconds bring
    // it up.
    s.Throttle(1, 0.05);
    EXPECT_GT(s.exhaust->Throttle(), 0.0f);
    EXPECT_LT(s.exhaust->Throttle(), 0.5f) << "the revs rise, not jump";
    s.Throttle(1, 2.0);
    EXPECT_NEAR(s.smoke->emissionRate, s.exhaust->fullRate, 0.5f);
    EXPECT_NEAR(s.smoke->startSize, s.exhaust->fullSize, 0.01f);
    EXPECT_GT(s.smoke->Pool().Alive(), idling * 4);

    s.Throttle(-0.5f, 2.0);
    EXPECT_NEAR(s.exhaust->Throttle(), 0.5f, 0.02f) << "reversing is throttle too";

    s.Throttle(0, 3.0);
    EXPECT_NEAR(s.smoke->emissionRate, s.exhaust->idleRate, 0.1f);
    EXPECT_LT(s.smoke->Pool().Alive(), idling * 2);
}

// The same two seconds of full pedal bring the rate close to fullRate in the test above, so exact
// idle values here come from the disabled drive.
TEST(ExhaustSmoke, ADriveSwitchedOffIdlesWhateverThePedal) {
    Stack s;
    s.drive->SetEnabled(false);
    s.Throttle(1, 2.0);
    EXPECT_FLOAT_EQ(s.exhaust->Throttle(), 0.0f);
    EXPECT_FLOAT_EQ(s.smoke->emissionRate, s.exhaust->idleRate);
}

} // namespace
} // namespace kivrana
