/*
 * Keeps live particles packed in the first alive_ slots, so spawning needs no search.
 */
#include "platform/render/ParticlePool.h"

#include <algorithm>

namespace kivrana {

ParticlePool::ParticlePool(int capacity) : slots_(size_t(std::max(capacity, 0))) {}

Particle* ParticlePool::Spawn() {
    if (alive_ >= int(slots_.size())) {
        return nullptr;
    }
    Particle& p = slots_[size_t(alive_++)];
    p = Particle{};
    return &p;
}

void ParticlePool::Step(float dt, const Vector3& gravity, float drag) {
    // Drag 2 over 0.1 s keeps 0.8 of the velocity; the floor at zero stops strong drag from
    // reversing it.
    float keep = std::max(0.0f, 1.0f - drag * dt);
    for (int i = 0; i < alive_;) {
        Particle& p = slots_[size_t(i)];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The last live one takes the freed slot.
            p = slots_[size_t(--alive_)];
            // The index stays put because the particle moved here has not been stepped yet.
            continue;
        }
        p.velocity = (p.velocity + gravity * dt) * keep;
        p.position += p.velocity * dt;
        ++i;
    }
}

} // namespace kivrana
