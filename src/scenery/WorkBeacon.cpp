#include "scenery/WorkBeacon.h"

#include "platform/core/Register.h"
#include "platform/core/Time.h"
#include "platform/render/Material.h"

#include <cmath>

namespace kivrana {
namespace {

// Below these a part stands still. A slow boom turns a twentieth of a degree a frame, under what an
// angle between the two rotations resolves in floats: their components show it.
constexpr float kStillMetres = 1e-4f;
constexpr float kStillComponent = 1e-5f;

bool Turned(const Quaternion& a, const Quaternion& b) {
    const float s = Quaternion::Dot(a, b) < 0 ? -1.0f : 1.0f;
    return std::fabs(a.x - s * b.x) > kStillComponent || std::fabs(a.y - s * b.y) > kStillComponent ||
           std::fabs(a.z - s * b.z) > kStillComponent || std::fabs(a.w - s * b.w) > kStillComponent;
}

} // namespace

void WorkBeacon::Start() {
    last_.clear();
    for (const Ref<Transform>& part : parts) {
        const Transform* t = part.Get();
        last_.push_back(t ? Pose{t->LocalPosition(), t->LocalRotation()} : Pose{});
    }
    sinceMove_ = 1e9f;
    Light(false);
}

bool WorkBeacon::Moved() {
    bool moved = false;
    for (size_t i = 0; i < parts.size() && i < last_.size(); ++i) {
        const Transform* t = parts[i].Get();
        if (!t) {
            continue;
        }
        Pose now{t->LocalPosition(), t->LocalRotation()};
        if (Vector3::Distance(now.position, last_[i].position) > kStillMetres ||
            Turned(now.rotation, last_[i].rotation)) {
            moved = true;
        }
        last_[i] = now;
    }
    return moved;
}

// Parts move in the frame step; by the late step this frame's moves are all made.
void WorkBeacon::LateStep() {
    const float dt = Time::DeltaTime();
    sinceMove_ = Moved() ? 0.0f : sinceMove_ + dt;
    if (Working()) {
        angle_ = std::fmod(angle_ + speed * dt, 360.0f);
        GetTransform()->SetLocalEulerAngles({0, angle_, 0});
    }
    Light(Working());
}

void WorkBeacon::Light(bool on) {
    if (on == lit_) {
        return;
    }
    lit_ = on;
    if (MeshRenderer* r = lamp.Get()) {
        Material* m = r->GetMaterialInstance(0);
        on ? m->EnableKeyword("_EMISSION") : m->DisableKeyword("_EMISSION");
    }
}

KIVRANA_COMPONENT(WorkBeacon) {
    KV_FIELD(parts);
    KV_FIELD(lamp);
    KV_FIELD(speed);
    KV_FIELD(linger).Min(0);
}

} // namespace kivrana
