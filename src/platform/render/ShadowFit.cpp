/*
 * Turns a camera view into the sun's orthographic view-projection. ShadowedViewCorners gives eight
 * points, four at the near plane and four far; FitSunShadow boxes them, measures a sphere about
 * the box's centre and looks along the sun's direction through it. Neither keeps state between
 * calls, so steadiness from frame to frame comes from the rounding alone.
 */
#include "platform/render/ShadowFit.h"

#include <algorithm>
#include <cmath>

namespace kivrana {
namespace {

constexpr float kRadiusStep = 2.0f; // metres

} // namespace

std::vector<Vector3> ShadowedViewCorners(const ShadowView& view) {
    Vector3 forward = view.rotation * Vector3::Forward(), right = view.rotation * Vector3::Right(),
            up = view.rotation * Vector3::Up();
    float tanY = std::tan(view.fovY * 0.5f * Mathf::Deg2Rad), tanX = tanY * view.aspect;
    std::vector<Vector3> corners;
    for (bool far : {false, true}) {
        for (float sy : {-1.0f, 1.0f}) {
            for (float sx : {-1.0f, 1.0f}) {
                // One metre along the view axis per unit of `ray`; the far corners `distance` from
                // the eye, or where their ray meets the ground before that.
                Vector3 ray = forward + right * (sx * tanX) + up * (sy * tanY);
                float farDepth = view.distance / ray.Magnitude();
                float depth = far ? farDepth : view.nearPlane;
                // Rays that run level or upwards don't meet the ground, and a tiny ray.y would
                // blow up the division. With the eye 10 m up and ray.y at -0.5 the depth is 20.
                // The clamp needs nearPlane no greater than farDepth.
                if (far && ray.y < -1e-4f && view.eye.y > view.groundY) {
                    depth = std::clamp((view.groundY - view.eye.y) / ray.y, view.nearPlane, farDepth);
                }
                corners.push_back(view.eye + ray * depth);
            }
        }
    }
    return corners;
}

Matrix4 FitSunShadow(const ShadowView& view, const Vector3& sunDirection, int mapSize, float behind) {
    std::vector<Vector3> corners = ShadowedViewCorners(view);
    Vector3 lo = corners[0], hi = corners[0];
    for (const Vector3& c : corners) {
        for (int i = 0; i < 3; ++i) {
            lo[i] = std::min(lo[i], c[i]);
            hi[i] = std::max(hi[i], c[i]);
        }
    }
    Vector3 centre = (lo + hi) * 0.5f;
    float radius = 0;
    for (const Vector3& c : corners) {
        radius = std::max(radius, Vector3::Distance(c, centre));
    }
    // A radius of 37.3 becomes 38, so small changes in the corners keep the same texel size.
    radius = std::max(kRadiusStep, std::ceil(radius / kRadiusStep) * kRadiusStep);
    // A sun almost straight overhead is parallel to Up, which would leave LookRotation no sideways
    // axis.
    Vector3 up = std::fabs(sunDirection.y) > 0.99f ? Vector3::Forward() : Vector3::Up();
    Matrix4 lightView =
        Matrix4::View(centre - sunDirection * (radius + behind), Quaternion::LookRotation(sunDirection, up));
    Matrix4 proj = Matrix4::Orthographic(radius, radius, 0.1f, radius * 2.0f + behind);
    // Whole texels: the world's origin lands on a texel corner in every frame.
    auto origin = (proj * lightView).Project(Vector3::Zero());
    // Texels per clip unit: with mapSize 2048 an origin at 307.6 texels is moved on by 0.4 / 1024.
    float half = float(std::max(mapSize, 1)) * 0.5f;
    proj.At(0, 3) += (std::round(origin[0] * half) - origin[0] * half) / half;
    proj.At(1, 3) += (std::round(origin[1] * half) - origin[1] * half) / half;
    return proj * lightView;
}

} // namespace kivrana
