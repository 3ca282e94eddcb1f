#pragma once

// The solid boxes of a level group as the level's data places them, and rays against them: what
// stands in a machine's way or under a load, read without running the level.

#include "levels/LevelChecks.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace kivrana::test {

struct Solid {
    GameObject* object = nullptr;
    const BoxCollider* box = nullptr;
    GameObject* body = nullptr; // the object whose Rigidbody carries it; null for level geometry
};

// Every box collider of the group that is not a trigger and not hidden within the group.
inline std::vector<Solid> Solids(GameObject* group) {
    std::vector<Solid> out;
    std::function<void(GameObject*, GameObject*)> walk = [&](GameObject* o, GameObject* body) {
        if (o != group && !o->ActiveSelf()) {
            return;
        }
        if (o->GetComponent<Rigidbody>()) {
            body = o;
        }
        for (BoxCollider* box : o->GetComponents<BoxCollider>()) {
            if (!box->isTrigger) {
                out.push_back({o, box, body});
            }
        }
        Transform* t = o->GetTransform();
        for (size_t i = 0; i < t->ChildCount(); ++i) {
            walk(t->Child(i)->GetGameObject(), body);
        }
    };
    walk(group, nullptr);
    return out;
}

inline std::vector<Solid> StaticSolids(GameObject* group) {
    std::vector<Solid> out = Solids(group);
    std::erase_if(out, [](const Solid& s) { return s.body != nullptr; });
    return out;
}

// How far along the ray from origin in the unit direction the box is met, within most; or a
// negative number when it is not.
inline float RayHit(const Solid& s, const Vector3& origin, const Vector3& direction, float most) {
    const Transform* t = s.object->GetTransform();
    const Vector3 o = t->InverseTransformPoint(origin);
    const Vector3 d = t->InverseTransformPoint(origin + direction) - o;
    float t0 = 0, t1 = most;
    for (int axis = 0; axis < 3; ++axis) {
        const float lo = s.box->center[axis] - s.box->size[axis] / 2;
        const float hi = s.box->center[axis] + s.box->size[axis] / 2;
        if (std::fabs(d[axis]) < 1e-9f) {
            if (o[axis] < lo || o[axis] > hi) {
                return -1;
            }
            continue;
        }
        float a = (lo - o[axis]) / d[axis], b = (hi - o[axis]) / d[axis];
        if (a > b) {
            std::swap(a, b);
        }
        t0 = std::max(t0, a);
        t1 = std::min(t1, b);
        if (t0 > t1) {
            return -1;
        }
    }
    return t0;
}

// The nearest of the solids along the ray, within most: its distance, or a negative number.
inline float FirstHit(const std::vector<Solid>& solids, const Vector3& origin, const Vector3& direction,
                      float most) {
    float best = -1;
    for (const Solid& s : solids) {
        const float d = RayHit(s, origin, direction, most);
        if (d >= 0 && (best < 0 || d < best)) {
            best = d;
        }
    }
    return best;
}

// The world box round a collider: its lowest and highest corner on each axis.
inline void WorldBounds(const BoxCollider& box, Vector3* lo, Vector3* hi) {
    const Transform* t = box.GetTransform();
    const float inf = std::numeric_limits<float>::max();
    *lo = {inf, inf, inf};
    *hi = {-inf, -inf, -inf};
    for (int i = 0; i < 8; ++i) {
        const Vector3 h = box.size * 0.5f;
        const Vector3 p = t->TransformPoint(
            box.center + Vector3{i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z});
        *lo = {std::min(lo->x, p.x), std::min(lo->y, p.y), std::min(lo->z, p.z)};
        *hi = {std::max(hi->x, p.x), std::max(hi->y, p.y), std::max(hi->z, p.z)};
    }
}

} // namespace kivrana::test
