#pragma once

#include "platform/core/Math.h"

#include <vector>

namespace kivrana {

struct Particle {
    Vector3 position;
    Vector3 velocity;
    float age = 0;      // seconds
    float lifetime = 1; // seconds
};

// A fixed number of particle slots, made once: a particle that ends frees its slot for the next
// one, and none is made while every slot is taken, so a pool never grows nor allocates after it is
// made. The live ones are kept together at the front.
class ParticlePool {
public:
    explicit ParticlePool(int capacity);

    // A fresh particle in a free slot, or null when all are in use.
    Particle* Spawn();
    // Ages and moves every live particle by dt seconds (gravity in m/s², drag per second); those
    // past their lifetime end.
    void Step(float dt, const Vector3& gravity, float drag);
    void Clear() { alive_ = 0; }

    int Alive() const { return alive_; }
    int Capacity() const { return int(slots_.size()); }
    const Particle* begin() const { return slots_.data(); }
    const Particle* end() const { return slots_.data() + alive_; }

private:
    std::vector<Particle> slots_;
    int alive_ = 0;
};

} // namespace kivrana
