#pragma once

#include "platform/render/Matrix.h"

#include <vector>

namespace kivrana {

// What the camera sees, for the sun's shadow map: its pose and lens, how far shadows reach, and the
// lowest ground its view rays stop at.
struct ShadowView {
    Vector3 eye;
    Quaternion rotation;
    float fovY = 60;  // degrees
    float aspect = 1; // width over height
    float nearPlane = 0.3f;
    float distance = 60; // metres from the eye that shadows cover
    float groundY = 0;   // nothing is seen below it
};

// The corners of the part of the view shadows cover: the near plane's, then the far ones, `distance`
// from the eye or pulled in to where their ray meets the ground.
std::vector<Vector3> ShadowedViewCorners(const ShadowView& view);

// The sun's view-projection, fitted round those corners: a sphere round them, its radius kept in
// steps of two metres and its origin on whole texels, so that shadow edges stand still. Casters up to
// `behind` metres further towards the sun still throw shadows into it.
Matrix4 FitSunShadow(const ShadowView& view, const Vector3& sunDirection, int mapSize, float behind);

} // namespace kivrana
