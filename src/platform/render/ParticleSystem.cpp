/*
 * Launches particles in a cone about the object's local Y axis, moves them, and derives their size
 * and colour from age. FrameStep fits the pool, steps the live particles, then emits those due, so
 * new ones are first aged on the next step. Direct calls to Emit draw on the same pool.
 */
#include "platform/render/ParticleSystem.h"

#include "platform/core/Engine.h"
#include "platform/core/Register.h"
#include "platform/render/RenderWorld.h"

#include <cmath>

namespace kivrana {

KIVRANA_COMPONENT(ParticleSystem) {
    KV_FIELD(maxParticles).Min(1).Max(4096);
    KV_FIELD(emissionRate).Min(0);
    KV_FIELD(lifetime).Min(0.01);
    KV_FIELD(startSpeed);
    KV_FIELD(spread).Min(0).Max(180);
    KV_FIELD(startSize).Min(0);
    KV_FIELD(endSize).Min(0);
    KV_FIELD(startColor);
    KV_FIELD(endColor);
    KV_FIELD(gravity);
    KV_FIELD(drag).Min(0);
    KV_OP(Emit);
}

ParticleSystem::~ParticleSystem() {
    RenderWorld::Leave(RenderWorld::Get().particles, this);
}

void ParticleSystem::OnCreated() {
    pool_ = std::make_unique<ParticlePool>(maxParticles);
}

void ParticleSystem::OnEnabled() {
    RenderWorld::Join(RenderWorld::Get().particles, this);
}

void ParticleSystem::OnDisabled() {
    RenderWorld::Leave(RenderWorld::Get().particles, this);
    // Enabling again starts with no old particles and no fraction of one still owed.
    pool_->Clear();
    owed_ = 0;
}

void ParticleSystem::Emit(int32_t count) {
    FitPool();
    for (int32_t i = 0; i < count; ++i) {
        Particle* p = pool_->Spawn();
        // A full pool drops the rest of the burst; nothing is queued for later.
        if (!p) {
            return;
        }
        Launch(*p);
    }
}

float ParticleSystem::Random() {
    return std::uniform_real_distribution<float>(0.0f, 1.0f)(random_);
}

void ParticleSystem::Launch(Particle& p) {
    const Transform* t = GetTransform();
    float turn = Random() * 2.0f * Mathf::Pi;
    // The square root keeps launches from crowding the axis: with spread 30, a quarter of them
    // tilt less than 15 degrees.
    float tilt = spread * Mathf::Deg2Rad * std::sqrt(Random());
    Vector3 local{std::sin(tilt) * std::cos(turn), std::cos(tilt), std::sin(tilt) * std::sin(turn)};
    p.position = t->Position();
    p.velocity = t->Rotation() * local * (startSpeed * (0.75f + 0.5f * Random()));
    p.lifetime = lifetime * (0.8f + 0.4f * Random());
}

// A pool of `maxParticles` slots, made again when the field has changed since.
void ParticleSystem::FitPool() {
    // Replacing the pool also ends every particle alive in the old one.
    if (!pool_ || pool_->Capacity() != maxParticles) {
        pool_ = std::make_unique<ParticlePool>(maxParticles);
    }
}

void ParticleSystem::FrameStep() {
    FitPool();
    float dt = Time::DeltaTime();
    pool_->Step(dt, gravity, drag);
    // Whole particles are emitted and the fraction carried over: at 30 per second and 0.02 s
    // steps, 0.6 emits none, then 1.2 emits one and leaves 0.2.
    owed_ += emissionRate * dt;
    int due = int(owed_);
    owed_ -= float(due);
    Emit(due);
}

float ParticleSystem::SizeAt(const Particle& p) const {
    return Mathf::Lerp(startSize, endSize, p.age / p.lifetime);
}

Color ParticleSystem::ColorAt(const Particle& p) const {
    // At age 0.5 of a lifetime of 2, each channel is a quarter of the way to endColor.
    float t = Mathf::Clamp01(p.age / p.lifetime);
    return {Mathf::Lerp(startColor.r, endColor.r, t), Mathf::Lerp(startColor.g, endColor.g, t),
            Mathf::Lerp(startColor.b, endColor.b, t), Mathf::Lerp(startColor.a, endColor.a, t)};
}

} // namespace kivrana
