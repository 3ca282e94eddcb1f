/*
 * Checks a fixed-size particle pool on its own, then the particle system that fills one. The pool
 * tests call Spawn and Step directly and set lifetime and velocity on the particle Spawn returns.
 * The system tests build an emitter on an engine object and let either its rate over simulated
 * time or a call to Emit fill the pool.
 */
#include "platform/render/ParticlePool.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderWorld.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace kivrana {
namespace {

// A full pool makes nothing more; an ended particle's slot is the next one's, in the same storage.
TEST(ParticlePool, HoldsNoMoreThanItsSlotsAndReusesThemWithoutGrowing) {
    ParticlePool pool(8);
    // Kept to compare later: a pool that moved to larger storage would begin at another address.
    const Particle* storage = pool.begin();
    for (int i = 0; i < 20; ++i) {
        Particle* p = pool.Spawn();
        ASSERT_EQ(p != nullptr, i < 8) << i;
        if (p) {
            // Lifetimes run from 1.0 to 1.7 seconds, so the step of 1.05 below ends the first
            // particle and no other.
            p->lifetime = 1.0f + 0.1f * float(i);
        }
    }
    EXPECT_EQ(pool.Alive(), 8);
    EXPECT_EQ(pool.Capacity(), 8);

    pool.Step(1.05f, Vector3::Zero(), 0);
    EXPECT_EQ(pool.Alive(), 7) << "the shortest-lived one ended";
    ASSERT_NE(pool.Spawn(), nullptr) << "its slot takes a new one";
    EXPECT_EQ(pool.Spawn(), nullptr);
    EXPECT_EQ(pool.begin(), storage);

    pool.Step(10, Vector3::Zero(), 0);
    EXPECT_EQ(pool.Alive(), 0);
    for (int i = 0; i < 8; ++i) {
        ASSERT_NE(pool.Spawn(), nullptr);
    }
    EXPECT_EQ(pool.begin(), storage);
    EXPECT_EQ(pool.Capacity(), 8);
}

TEST(ParticlePool, LiveParticlesFallAndSlow) {
    ParticlePool pool(2);
    Particle* p = pool.Spawn();
    p->lifetime = 10;
    p->velocity = {4, 0, 0};
    // Gravity is added before drag: the velocity becomes (4, -5, 0), then is scaled by 1 - 0.5 *
    // 0.5 = 0.75 to (3, -3.75, 0). Drag first would leave y at -5.
    pool.Step(0.5f, {0, -10, 0}, 0.5f);
    const Particle& moved = *pool.begin();
    EXPECT_NEAR(moved.age, 0.5f, 1e-6f);
    EXPECT_NEAR(moved.velocity.x, 4 * 0.75f, 1e-5f);
    EXPECT_NEAR(moved.velocity.y, -5 * 0.75f, 1e-5f);
    EXPECT_LT(moved.position.y, 0);
    EXPECT_GT(moved.position.x, 0);
}

class ParticleSystems : public ::testing::Test {
protected:
    ParticleSystem* Emitter(int max, float rate) {
        GameObject* o = t.Create("Exhaust");
        o->GetTransform()->SetPosition({1, 2, 3});
        auto* s = o->AddComponent<ParticleSystem>();
        s->maxParticles = max;
        s->emissionRate = rate;
        s->lifetime = 1.0f;
        return s;
    }
    test::TestEngine t;
};

// A steady rate above what the pool holds fills it and stays there; stopped, it empties.
TEST_F(ParticleSystems, ARateFillsThePoolToItsBoundAndNoFurther) {
    // At 60 a second and a life of one second about 60 would be alive, far more than the 16 slots.
    ParticleSystem* s = Emitter(16, 60);
    t.RunFor(2.0);
    EXPECT_EQ(s->Pool().Alive(), 16);
    s->emissionRate = 0;
    // Longer than the one-second lifetime, so even the last particle emitted has ended.
    t.RunFor(1.5);
    EXPECT_EQ(s->Pool().Alive(), 0);
}

TEST_F(ParticleSystems, ABurstLeavesAlongTheUpAxisAndDisablingClearsIt) {
    ParticleSystem* s = Emitter(32, 0);
    s->spread = 0;
    s->startSpeed = 2;
    s->GetTransform()->SetEulerAngles({0, 0, -90}); // its up axis turned level
    const Vector3 up = s->GetTransform()->Up();
    ASSERT_LT(std::fabs(up.y), 1e-4f);
    t.Frames(1);
    // Asks for 8 more than the pool holds; the surplus is dropped. No frame runs after this, so
    // the particles are still exactly at the emitter's position.
    s->Emit(40);
    EXPECT_EQ(s->Pool().Alive(), 32);
    for (const Particle& p : s->Pool()) {
        EXPECT_EQ(p.position, (Vector3{1, 2, 3}));
        // Leaves room for particles slower than startSpeed, down to 70% of 2, while a spread of 0
        // allows none to stray from the axis.
        EXPECT_GT(p.velocity.Magnitude(), 1.4f);
        EXPECT_GT(Vector3::Dot(p.velocity.Normalized(), up), 0.9999f);
    }
    // Held by reference, so the second search sees the list as it is after disabling.
    const auto& drawn = RenderWorld::Get().particles;
    EXPECT_NE(std::find(drawn.begin(), drawn.end(), s), drawn.end());
    s->SetEnabled(false);
    EXPECT_EQ(s->Pool().Alive(), 0);
    EXPECT_EQ(std::find(drawn.begin(), drawn.end(), s), drawn.end());
}

TEST_F(ParticleSystems, ParticlesGrowAndFadeOverTheirLife) {
    ParticleSystem* s = Emitter(4, 0);
    s->startSize = 0.2f;
    s->endSize = 1.0f;
    s->startColor = Color(0.5f, 0.5f, 0.5f, 0.8f);
    s->endColor = Color(0.7f, 0.7f, 0.7f, 0.0f);
    // Half way through its life, so each value is the midpoint: size between 0.2 and 1.0 is 0.6,
    // alpha between 0.8 and 0 is 0.4, red between 0.5 and 0.7 is 0.6.
    Particle p;
    p.lifetime = 2;
    p.age = 1;
    EXPECT_FLOAT_EQ(s->SizeAt(p), 0.6f);
    EXPECT_FLOAT_EQ(s->ColorAt(p).a, 0.4f);
    EXPECT_FLOAT_EQ(s->ColorAt(p).r, 0.6f);
}

} // namespace
} // namespace kivrana
