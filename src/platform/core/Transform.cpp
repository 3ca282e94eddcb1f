/*
 * Keeps a tree of local poses and derives world poses on demand. Setters store local values and
 * call Invalidate, which marks the whole subtree dirty; the next world read goes through
 * UpdateWorld, which pulls from the parents and caches the result. World-space setters convert
 * into the parent's frame first, so the local values stay the source and the world fields are only
 * a cache.
 */
#include "platform/core/Transform.h"

#include "platform/core/GameObject.h"

#include <algorithm>

namespace kivrana {

Transform::~Transform() = default;

void Transform::Invalidate() {
    ++version_;
    worldDirty_ = true;
    // Goes on into children that are already dirty, because their version_ must grow with each
    // change too.
    for (Transform* child : children_) {
        child->Invalidate();
    }
}

void Transform::UpdateWorld() const {
    if (!worldDirty_) {
        return;
    }
    // These parent calls run the parent's own UpdateWorld, so a dirty chain is resolved from the
    // root down.
    if (parent_) {
        worldRotation_ = (parent_->Rotation() * localRotation_).Normalized();
        // Multiplied per axis: parent (2,1,1) and local (3,1,1) give (6,1,1). Skew from a rotated
        // child under uneven scale is not represented.
        worldScale_ = Vector3::Scale(parent_->LossyScale(), localScale_);
        worldPosition_ = parent_->TransformPoint(localPosition_);
    } else {
        worldRotation_ = localRotation_;
        worldScale_ = localScale_;
        worldPosition_ = localPosition_;
    }
    worldDirty_ = false;
}

void Transform::SetLocalPosition(const Vector3& p) {
    localPosition_ = p;
    Invalidate();
}

void Transform::SetLocalRotation(const Quaternion& q) {
    // Normalizing here keeps rounding errors from building up over repeated Rotate calls.
    localRotation_ = q.Normalized();
    Invalidate();
}

void Transform::SetLocalScale(const Vector3& s) {
    localScale_ = s;
    Invalidate();
}

Vector3 Transform::Position() const {
    UpdateWorld();
    return worldPosition_;
}

Quaternion Transform::Rotation() const {
    UpdateWorld();
    return worldRotation_;
}

Vector3 Transform::LossyScale() const {
    UpdateWorld();
    return worldScale_;
}

void Transform::SetPosition(const Vector3& p) {
    // Under an unrotated parent at x = 10 with scale 2, world x = 14 is stored as local 2.
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
    Invalidate();
}

void Transform::SetRotation(const Quaternion& q) {
    localRotation_ = (parent_ ? parent_->Rotation().Inverse() * q : q).Normalized();
    Invalidate();
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
    localRotation_ = (parent_ ? parent_->Rotation().Inverse() * q : q).Normalized();
    // One call for both changes, so the subtree is walked once and not twice.
    Invalidate();
}

void Transform::Rotate(const Vector3& axis, float degrees, Space space) {
    Quaternion turn = Quaternion::AngleAxis(degrees, axis);
    // The order of the product picks the frame: turn on the right acts in the object's own axes,
    // on the left in world axes.
    if (space == Space::Self) {
        SetLocalRotation(localRotation_ * turn);
    } else {
        SetRotation(turn * Rotation());
    }
}

void Transform::Rotate(const Vector3& eulerDegrees, Space space) {
    Quaternion turn = Quaternion::Euler(eulerDegrees);
    if (space == Space::Self) {
        SetLocalRotation(localRotation_ * turn);
    } else {
        SetRotation(turn * Rotation());
    }
}

void Transform::Translate(const Vector3& offset, Space space) {
    // A Self offset is rotated but not scaled, so its length is in world units.
    SetPosition(Position() + (space == Space::Self ? TransformDirection(offset) : offset));
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& worldUp) {
    Vector3 forward = worldPoint - Position();
    // A point closer than about 1e-6 units gives no usable direction, so the rotation is kept.
    if (forward.SqrMagnitude() < 1e-12f) {
        return;
    }
    SetRotation(Quaternion::LookRotation(forward, worldUp));
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
    UpdateWorld();
    return worldPosition_ + worldRotation_ * Vector3::Scale(worldScale_, local);
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    UpdateWorld();
    Vector3 p = worldRotation_.Inverse() * (world - worldPosition_);
    // An axis scaled to zero has no inverse; 0 is returned for it in place of infinity or NaN.
    auto safeDiv = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
    return {safeDiv(p.x, worldScale_.x), safeDiv(p.y, worldScale_.y), safeDiv(p.z, worldScale_.z)};
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_ || parent == this) {
        return;
    }
    // The world pose must be read before parent_ changes, or a dirty cache would be rebuilt
    // against the new parent.
    Vector3 p = Position();
    Quaternion q = Rotation();
    Vector3 s = LossyScale();
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    parent_ = parent;
    if (parent_) {
        parent_->children_.push_back(this);
    }
    if (worldPositionStays) {
        localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
        localRotation_ = (parent_ ? parent_->Rotation().Inverse() * q : q).Normalized();
        Vector3 ps = parent_ ? parent_->LossyScale() : Vector3::One();
        // World scale 6 under parent scale 2 becomes local 3; under a zero parent scale the world
        // value itself is kept.
        auto safeDiv = [](float a, float b) { return b != 0.0f ? a / b : a; };
        localScale_ = {safeDiv(s.x, ps.x), safeDiv(s.y, ps.y), safeDiv(s.z, ps.z)};
    }
    // Needed even when the local values were left alone, since the same values now give another
    // world pose.
    Invalidate();
    GameObject* go = GetGameObject();
    go->RefreshActiveInHierarchy(parent_ ? parent_->GetGameObject()->ActiveInHierarchy() : true);
}

Transform* Transform::Find(std::string_view name) const {
    size_t slash = name.find('/');
    std::string_view head = name.substr(0, slash);
    for (Transform* child : children_) {
        if (child->GetGameObject()->Name() == head) {
            if (slash == std::string_view::npos) {
                return child;
            }
            // A failed branch does not end the search: for "a/b", a second child named "a" is
            // tried when the first has no "b".
            if (Transform* found = child->Find(name.substr(slash + 1))) {
                return found;
            }
        }
    }
    return nullptr;
}

Transform* Transform::Root() {
    Transform* t = this;
    while (t->parent_) {
        t = t->parent_;
    }
    return t;
}

} // namespace kivrana

#include "platform/core/Register.h"

namespace kivrana {
KIVRANA_COMPONENT(Transform) {}
} // namespace kivrana
