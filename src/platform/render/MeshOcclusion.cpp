#include "platform/render/MeshOcclusion.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace kivrana {
namespace {

constexpr int kRays = 12;
// Meshes beyond this many ray-triangle tests keep only the ground term, to keep their making quick.
constexpr double kMaxTests = 8e6;
constexpr float kSelfWeight = 0.55f;  // the darkest a fully enclosed corner gets from its mesh
constexpr float kGroundShade = 0.82f; // the bottom's light against the top's

// Möller-Trumbore: the distance along the ray to the triangle, or a negative number.
float Hit(const Vector3& origin, const Vector3& dir, const Vector3& a, const Vector3& b, const Vector3& c) {
    Vector3 e1 = b - a, e2 = c - a;
    Vector3 p = Vector3::Cross(dir, e2);
    float det = Vector3::Dot(e1, p);
    if (std::fabs(det) < 1e-9f) {
        return -1;
    }
    float inv = 1.0f / det;
    Vector3 s = origin - a;
    float u = Vector3::Dot(s, p) * inv;
    if (u < 0 || u > 1) {
        return -1;
    }
    Vector3 q = Vector3::Cross(s, e1);
    float v = Vector3::Dot(dir, q) * inv;
    if (v < 0 || u + v > 1) {
        return -1;
    }
    return Vector3::Dot(e2, q) * inv;
}

// Directions over the upper hemisphere about +Y, spread by the golden angle, denser near the pole
// as light from a sky is.
std::array<Vector3, kRays> Hemisphere() {
    std::array<Vector3, kRays> dirs;
    for (int i = 0; i < kRays; ++i) {
        float h = (float(i) + 0.5f) / float(kRays);
        float r = std::sqrt(h), a = float(i) * 2.39996323f;
        dirs[size_t(i)] = {r * std::cos(a), std::sqrt(1 - h), r * std::sin(a)};
    }
    return dirs;
}

// `dir` turned so that +Y becomes `n`.
Vector3 AboutNormal(const Vector3& dir, const Vector3& n) {
    Vector3 t = std::fabs(n.y) < 0.99f ? Vector3::Cross(Vector3::Up(), n).Normalized()
                                       : Vector3::Cross(Vector3::Right(), n).Normalized();
    Vector3 b = Vector3::Cross(n, t);
    return t * dir.x + n * dir.y + b * dir.z;
}

} // namespace

std::vector<float> BakeOcclusion(const std::vector<Vector3>& points, const std::vector<uint32_t>& triangles) {
    std::vector<float> open(points.size(), 1.0f);
    if (points.empty()) {
        return open;
    }
    Vector3 lo = points[0], hi = points[0];
    for (const Vector3& p : points) {
        for (int i = 0; i < 3; ++i) {
            lo[i] = std::min(lo[i], p[i]);
            hi[i] = std::max(hi[i], p[i]);
        }
    }
    float height = hi.y - lo.y, reach = (hi - lo).Magnitude() * 0.5f;
    // Each corner's normal: the area-weighted mean of its triangles' (wound clockwise from outside).
    std::vector<Vector3> normals(points.size());
    size_t count = triangles.size() / 3;
    for (size_t t = 0; t < count; ++t) {
        const uint32_t* i = &triangles[t * 3];
        Vector3 n = Vector3::Cross(points[i[1]] - points[i[0]], points[i[2]] - points[i[0]]);
        for (int k = 0; k < 3; ++k) {
            normals[i[k]] += n;
        }
    }
    bool traced = double(points.size()) * double(count) * kRays <= kMaxTests && reach > 0;
    static const std::array<Vector3, kRays> kDirs = Hemisphere();
    for (size_t v = 0; v < points.size(); ++v) {
        if (height > 1e-6f) {
            float up = std::clamp((points[v].y - lo.y) / height, 0.0f, 1.0f);
            open[v] = kGroundShade + (1.0f - kGroundShade) * std::sqrt(up);
        }
        if (!traced || normals[v].SqrMagnitude() < 1e-12f) {
            continue;
        }
        Vector3 n = normals[v].Normalized();
        Vector3 origin = points[v] + n * (reach * 1e-3f);
        int blocked = 0;
        for (const Vector3& d : kDirs) {
            Vector3 dir = AboutNormal(d, n);
            for (size_t t = 0; t < count; ++t) {
                const uint32_t* i = &triangles[t * 3];
                if (i[0] == v || i[1] == v || i[2] == v) {
                    continue;
                }
                float at = Hit(origin, dir, points[i[0]], points[i[1]], points[i[2]]);
                if (at > 0 && at < reach) {
                    ++blocked;
                    break;
                }
            }
        }
        open[v] *= 1.0f - kSelfWeight * float(blocked) / float(kRays);
    }
    return open;
}

} // namespace kivrana
