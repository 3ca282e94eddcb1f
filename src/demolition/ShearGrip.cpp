#include "demolition/ShearGrip.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Register.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/Physics.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kivrana {

KIVRANA_COMPONENT(ShearGrip) {
    KV_FIELD(jawL);
    KV_FIELD(jawR);
    KV_FIELD(machine);
    KV_FIELD(cargoTag);
    KV_FIELD(slack);
    KV_FIELD(bite);
    KV_FIELD(slip);
    KV_FIELD(maxSpeed);
    KV_FIELD(maxTurnSpeed);
}

namespace {

constexpr float kStill = 1e-4f; // m of gap change per frame that is no jaw move
constexpr float kFree = 0.01f;  // m from where a step steered a piece that still counts as getting there

struct Box3 {
    Vector3 lo{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
               std::numeric_limits<float>::max()};
    Vector3 hi{-std::numeric_limits<float>::max(), -std::numeric_limits<float>::max(),
               -std::numeric_limits<float>::max()};
    void Add(const Vector3& p) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
};

float Overlap(float lo, float hi, float from, float to) {
    return std::min(hi, to) - std::max(lo, from);
}

// The piece's box colliders, corner by corner, in the frame of `in`.
Box3 BoundsIn(const Rigidbody& piece, const Transform& in) {
    Box3 box;
    ForEachInTree(piece.GetGameObject(), [&](GameObject* o) {
        for (BoxCollider* c : o->GetComponents<BoxCollider>()) {
            if (c->isTrigger || c->AttachedRigidbody() != &piece) {
                continue;
            }
            const Vector3 h = c->size * 0.5f;
            for (int i = 0; i < 8; ++i) {
                const Vector3 corner{i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z};
                box.Add(in.InverseTransformPoint(o->GetTransform()->TransformPoint(c->center + corner)));
            }
        }
    });
    return box;
}

// Where a plate's inner face lies along the mouth's x, facing the other plate.
float Face(const BoxCollider& plate, const Transform& mouth, float towards) {
    const Transform* t = plate.GetTransform();
    return mouth.InverseTransformPoint(t->TransformPoint(plate.center)).x + towards * plate.size.x * 0.5f;
}

Vector3 ClampLength(const Vector3& v, float most) {
    const float m = v.Magnitude();
    return m > most ? v * (most / m) : v;
}

// The turn that takes `from` to `to`, as a rotation vector: axis times radians.
Vector3 TurnBetween(const Quaternion& from, const Quaternion& to) {
    Quaternion d = (to * from.Inverse()).Normalized();
    if (d.w < 0) {
        d = {-d.x, -d.y, -d.z, -d.w};
    }
    const Vector3 v{d.x, d.y, d.z};
    const float s = v.Magnitude();
    if (s < 1e-6f) {
        return v * 2.0f;
    }
    return v * (2.0f * std::atan2(s, d.w) / s);
}

} // namespace

namespace {

std::vector<const ShearGrip*>& Working() {
    static std::vector<const ShearGrip*> grips;
    return grips;
}

} // namespace

bool ShearGrip::Holds(const GameObject& piece) {
    return std::any_of(Working().begin(), Working().end(), [&](const ShearGrip* grip) {
        const Rigidbody* held = grip->held_.Get();
        return held && held->GetGameObject() == &piece;
    });
}

ShearGrip::~ShearGrip() {
    std::erase(Working(), this);
}

void ShearGrip::OnEnabled() {
    Working().push_back(this);
}

void ShearGrip::Start() {
    lastGap_ = InnerR() - InnerL();
    lastPosition_ = GetTransform()->Position();
    lastRotation_ = GetTransform()->Rotation();
}

// How the jaws moved over the last frame, by the arm and with the machine.
void ShearGrip::Track() {
    const Transform* mouth = GetTransform();
    const float dt = Time::DeltaTime();
    if (dt > 0) {
        mouthVelocity_ = (mouth->Position() - lastPosition_) * (1.0f / dt);
        mouthSpin_ = TurnBetween(lastRotation_, mouth->Rotation()) * (1.0f / dt);
    }
    lastPosition_ = mouth->Position();
    lastRotation_ = mouth->Rotation();
}

float ShearGrip::InnerL() const {
    return Face(*jawL, *GetTransform(), 1);
}

float ShearGrip::InnerR() const {
    return Face(*jawR, *GetTransform(), -1);
}

void ShearGrip::OnTriggerEnter(Collider& other) {
    Rigidbody* body = other.AttachedRigidbody();
    if (!body || !body->GetGameObject()->CompareTag(cargoTag)) {
        return;
    }
    auto it =
        std::find_if(inside_.begin(), inside_.end(), [&](const Inside& e) { return e.body.Get() == body; });
    if (it == inside_.end()) {
        inside_.push_back({Ref<Rigidbody>(body), 1});
    } else {
        ++it->colliders;
    }
}

void ShearGrip::OnTriggerExit(Collider& other) {
    Rigidbody* body = other.AttachedRigidbody();
    auto it =
        std::find_if(inside_.begin(), inside_.end(), [&](const Inside& e) { return e.body.Get() == body; });
    if (it != inside_.end() && --it->colliders <= 0) {
        inside_.erase(it);
    }
}

bool ShearGrip::InMouth(const Rigidbody* piece) const {
    return piece && std::any_of(inside_.begin(), inside_.end(),
                                [&](const Inside& e) { return e.body.Get() == piece; });
}

void ShearGrip::LateStep() {
    std::erase_if(inside_, [](const Inside& e) { return !e.body; });
    Track();
    const float gap = InnerR() - InnerL();
    if (gap < lastGap_ - kStill) {
        closing_ = true;
    } else if (gap > lastGap_ + kStill) {
        closing_ = false;
        LetGo();
    }
    lastGap_ = gap;
    if (closing_ && !held_) {
        TryGrip();
    }
    Settle();
    RestoreContacts();
}

// A held piece that went where it was steered meets nothing in its way: it is set exactly in the
// jaws, which have moved since the step, so that it never trails them on screen. One held back by
// a wall or the ground is left where the step put it.
void ShearGrip::Settle() {
    Rigidbody* piece = held_.Get();
    if (!piece) {
        return;
    }
    if (stepped_) {
        free_ = Vector3::Distance(piece->WorldCenterOfMass(), aimed_) < kFree;
        stepped_ = false;
    }
    if (free_) {
        const Transform& mouth = *GetTransform();
        piece->GetTransform()->SetPositionAndRotation(mouth.TransformPoint(heldPosition_),
                                                      mouth.Rotation() * heldRotation_);
    }
}

// A piece is gripped when the plates cover at least `bite` of it both ways across the jaws' axis,
// it lies between them, and the closing jaws have come within `slack` of its width: they touch it,
// or are about to, on both sides.
// Between the plates and covered by them; the closing jaws still have to reach it.
bool ShearGrip::Grippable(const Rigidbody& piece) const {
    const Transform& mouth = *GetTransform();
    const Vector3 plate = mouth.InverseTransformPoint(jawL->GetTransform()->TransformPoint(jawL->center));
    const Vector3 reach = jawL->size * 0.5f;
    const Box3 b = BoundsIn(piece, mouth);
    return Overlap(b.lo.y, b.hi.y, plate.y - reach.y, plate.y + reach.y) >= bite &&
           Overlap(b.lo.z, b.hi.z, plate.z - reach.z, plate.z + reach.z) >= bite &&
           b.lo.x >= InnerL() - slack && b.hi.x <= InnerR() + slack;
}

bool ShearGrip::Between(const GameObject& piece) const {
    if (const Rigidbody* held = held_.Get(); held && held->GetGameObject() == &piece) {
        return true;
    }
    return std::any_of(inside_.begin(), inside_.end(), [&](const Inside& e) {
        const Rigidbody* body = e.body.Get();
        return body && body->GetGameObject() == &piece && Grippable(*body);
    });
}

void ShearGrip::TryGrip() {
    const float gap = InnerR() - InnerL();
    for (const Inside& e : inside_) {
        Rigidbody* piece = e.body.Get();
        if (!piece) {
            continue;
        }
        const Box3 b = BoundsIn(*piece, *GetTransform());
        if (Grippable(*piece) && gap <= b.hi.x - b.lo.x + slack) {
            Grip(*piece);
            return;
        }
    }
}

void ShearGrip::Grip(Rigidbody& piece) {
    const Transform& mouth = *GetTransform();
    const Transform* t = piece.GetTransform();
    heldPosition_ = mouth.InverseTransformPoint(t->Position());
    heldRotation_ = mouth.Rotation().Inverse() * t->Rotation();
    held_ = &piece;
    free_ = stepped_ = false;
    if (released_.Get() == &piece) {
        released_ = nullptr;
    }
    piece.IgnoreCollision(*machine);
    Log::Info("Shear grips " + piece.GetGameObject()->Name());
}

void ShearGrip::LetGo() {
    Rigidbody* piece = held_.Get();
    held_ = nullptr;
    if (!piece) {
        return;
    }
    released_ = piece;
    Log::Info("Shear drops " + piece->GetGameObject()->Name());
}

void ShearGrip::RestoreContacts() {
    if (released_ && !InMouth(released_.Get())) {
        Rejoin();
    }
}

void ShearGrip::Rejoin() {
    Rigidbody* piece = released_.Get();
    Rigidbody* m = machine.Get();
    if (piece && m) {
        piece->IgnoreCollision(*m, false);
    }
    released_ = nullptr;
}

// Steers the held piece to where the jaws will be when it is next seen: the arm moves once more
// in the frame after this step, so the jaws' last frame of motion is carried one frame on.
void ShearGrip::PhysicsStep() {
    Rigidbody* piece = held_.Get();
    if (!piece) {
        return;
    }
    const Transform& mouth = *GetTransform();
    const float dt = Time::FixedDeltaTime();
    const float ahead = Time::DeltaTime();
    const Vector3 turn = mouthSpin_ * ahead;
    const Quaternion onward = Quaternion::AngleAxis(turn.Magnitude() * Mathf::Rad2Deg, turn);
    const Vector3 from = mouth.Position();
    const Quaternion rotation = onward * mouth.Rotation() * heldRotation_;
    const Vector3 place =
        from + mouthVelocity_ * ahead + onward * (mouth.TransformPoint(heldPosition_) - from);
    const Vector3 error = place + rotation * piece->centerOfMass - piece->WorldCenterOfMass();
    if (error.Magnitude() > slip + mouthVelocity_.Magnitude() * ahead) {
        LetGo();
        return;
    }
    aimed_ = place + rotation * piece->centerOfMass;
    stepped_ = true;
    Vector3 velocity = ClampLength(error * (1.0f / dt), maxSpeed);
    if (piece->useGravity) {
        velocity.y -= Physics::kGravity * dt;
    }
    piece->SetVelocity(velocity);
    piece->SetAngularVelocity(
        ClampLength(TurnBetween(piece->GetTransform()->Rotation(), rotation) * (1.0f / dt), maxTurnSpeed));
}

void ShearGrip::OnDisabled() {
    std::erase(Working(), this);
    LetGo();
    Rejoin();
    inside_.clear();
    closing_ = false;
}

} // namespace kivrana
