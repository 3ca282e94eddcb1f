/*
 * Sets a particle system's emission rate in each late step from how hard a driven wheel pushes on
 * dirt. The share starts at zero every time, so the dust stops as soon as the torque, ground
 * contact, slip speed or dirt test fails.
 */
#include "scenery/WheelDust.h"

#include "platform/core/GameObject.h"
#include "platform/core/Register.h"
#include "platform/physics/Collider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

#include <algorithm>
#include <cmath>

namespace kivrana {
namespace {

bool IsDirt(const Collider* ground) {
    const MeshRenderer* r = ground ? ground->GetGameObject()->GetComponent<MeshRenderer>() : nullptr;
    return r && r->MaterialCount() > 0 && r->DrawMaterial(0).texture == SurfaceTexture::Dirt;
}

} // namespace

void WheelDust::LateStep() {
    ParticleSystem* s = dust.Get();
    if (!s) {
        return;
    }
    const WheelCollider* w = wheel.Get();
    WheelHit hit;
    float share = 0;
    if (w && w->motorTorque != 0 && w->GetGroundHit(&hit) && std::fabs(hit.forwardSlip) >= minSpeed &&
        IsDirt(hit.collider)) {
        // The push the wheel asks of the ground, as the wheel works it out, over its grip.
        const float r = std::max(w->radius, 1e-3f);
        const float push = std::fabs(w->motorTorque - w->wheelDampingRate * hit.forwardSlip / r) / r;
        const float grip = w->forwardFriction * hit.force;
        // With torque 300, no damping, radius 0.5, friction 1 and force 1200 the push is 600 and
        // the share 0.5, so half of maxRate. Without grip the share is 1, which also avoids a
        // division by zero.
        share = grip > 0 ? std::min(1.0f, push / grip) : 1.0f;
    }
    s->emissionRate = maxRate * share;
}

KIVRANA_COMPONENT(WheelDust) {
    KV_FIELD(wheel);
    KV_FIELD(dust);
    KV_FIELD(minSpeed).Min(0);
    KV_FIELD(maxRate).Min(0);
}

} // namespace kivrana
