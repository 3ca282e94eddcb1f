#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/ParticlePool.h"

#include <cstdint>
#include <memory>
#include <random>

namespace kivrana {

// A pooled emitter of soft round particles (smoke, dust, chips), all of a frame's drawn in one
// batch. Particles leave the object's position along its up axis, within `spread` degrees of it,
// and then fly free of it in the world, growing and fading from their start to their end look.
class ParticleSystem final : public Component {
public:
    ~ParticleSystem() override;

    int32_t maxParticles = 64; // the pool: no more are alive at once
    float emissionRate = 0;    // particles a second, while the system is enabled
    float lifetime = 1.5f;     // seconds
    float startSpeed = 1.0f;   // m/s
    float spread = 20.0f;      // degrees
    float startSize = 0.3f;    // metres across
    float endSize = 1.0f;
    Color startColor = Color(0.45f, 0.45f, 0.45f, 0.6f);
    Color endColor = Color(0.6f, 0.6f, 0.6f, 0.0f);
    Vector3 gravity;   // m/s²; smoke rises with an upward one
    float drag = 0.5f; // share of its speed a particle loses per second

    // A burst of `count` particles now (as many as the pool has room for).
    void Emit(int32_t count);
    const ParticlePool& Pool() const { return *pool_; }
    float SizeAt(const Particle& p) const;
    Color ColorAt(const Particle& p) const;

    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void FrameStep() override;

private:
    void FitPool();
    void Launch(Particle& p);
    float Random();

    std::unique_ptr<ParticlePool> pool_;
    // Its own draws, so that the look leaves the game's random numbers as they are.
    std::minstd_rand random_{1};
    float owed_ = 0; // the part of a particle the rate has earned but not yet made
};

} // namespace kivrana
