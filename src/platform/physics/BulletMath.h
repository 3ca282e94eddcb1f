#pragma once

// Our space is left-handed (Z forward), Bullet's right-handed: mirroring Z turns one into the other.
// A rotation keeps its angle about the mirrored axis only with its sense reversed, hence the sign
// flips on x and y of quaternions and of axial vectors (angular velocity, torque).

#include "platform/core/Math.h"

#include <btBulletDynamicsCommon.h>

namespace kivrana::bt {

inline btVector3 Vec(const Vector3& v) {
    return {v.x, v.y, -v.z};
}
inline Vector3 Vec(const btVector3& v) {
    return {v.x(), v.y(), -v.z()};
}
inline btVector3 Axial(const Vector3& v) {
    return {-v.x, -v.y, v.z};
}
inline Vector3 Axial(const btVector3& v) {
    return {-v.x(), -v.y(), v.z()};
}
inline btQuaternion Rot(const Quaternion& q) {
    return {-q.x, -q.y, q.z, q.w};
}
inline Quaternion Rot(const btQuaternion& q) {
    return Quaternion{-q.x(), -q.y(), q.z(), q.w()}.Normalized();
}
inline btTransform Pose(const Vector3& p, const Quaternion& q) {
    return btTransform(Rot(q), Vec(p));
}

} // namespace kivrana::bt
