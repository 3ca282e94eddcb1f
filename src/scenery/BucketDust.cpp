/*
 * Sets the dust's emission rate from what the bucket did this frame. Each late step compares the
 * bucket's up axis with the last one; if it turned fast enough, a ray down from the lip tells
 * digging from dumping.
 */
#include "scenery/BucketDust.h"

#include "platform/core/Engine.h"
#include "platform/core/Register.h"
#include "platform/physics/Physics.h"

namespace kivrana {
namespace {

// Below this the mouth faces down enough for what it holds to fall out.
constexpr float kPouring = -0.3f;

// Measured in the parent's frame, so driving the machine or moving the arm does not count as the
// bucket turning.
Vector3 MouthInParent(const Transform& bucket) {
    return bucket.LocalRotation() * Vector3::Up();
}

} // namespace

// Gives the first step a real axis to compare with, so it sees no false turn.
void BucketDust::Start() {
    if (const Transform* b = bucket.Get()) {
        lastMouth_ = MouthInParent(*b);
    }
}

// After the frame step, in which the bucket's keys turn it.
void BucketDust::LateStep() {
    const Transform* b = bucket.Get();
    if (!b) {
        return;
    }
    const Vector3 mouth = MouthInParent(*b);
    const float dt = Time::DeltaTime();
    // The distance between two unit vectors is close to their angle in radians for small turns: 2
    // degrees comes out as about 1.9999.
    const float turned = Vector3::Distance(mouth, lastMouth_) * Mathf::Rad2Deg;
    lastMouth_ = mouth;
    doing_ = Work::None;
    // The limit scales with the frame: 3 degrees a second is 0.05 degrees at 60 frames a second. A
    // frame of no length counts as standing still.
    if (dt > 0 && turned > minTurn * dt) {
        const Transform* lip = GetTransform();
        if (Physics::Raycast(lip->Position(), Vector3::Down(), reach, nullptr, machine.Get())) {
            doing_ = Work::Digging;
        } else if (lip->Up().y < kPouring) {
            // Reached only with no ground within reach, so digging wins when both would fit.
            doing_ = Work::Dumping;
        }
    }
    if (ParticleSystem* s = dust.Get()) {
        s->emissionRate = doing_ == Work::Digging ? digRate : doing_ == Work::Dumping ? dumpRate : 0.0f;
    }
}

KIVRANA_COMPONENT(BucketDust) {
    KV_FIELD(bucket);
    KV_FIELD(machine);
    KV_FIELD(dust);
    KV_FIELD(reach).Min(0);
    KV_FIELD(digRate).Min(0);
    KV_FIELD(dumpRate).Min(0);
    KV_FIELD(minTurn).Min(0);
}

} // namespace kivrana
