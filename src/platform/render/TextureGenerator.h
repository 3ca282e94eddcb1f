#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace kivrana {

// The surfaces the game draws, made at start from a seed: no picture files. Each tiles seamlessly
// (its opposite edges meet as any two neighbouring texels do) and carries its own detail; the
// renderer adds a slower variation on top so that tiles do not repeat visibly.
//   Dirt        packed earth with gravel and two wavy tyre tracks along v
//   Grass       blades, clumps and a few bare spots
//   Asphalt     aggregate, cracks and repair patches
//   Road        asphalt across one tile: a dashed centre line along v and kerb stones at both edges
//   Concrete    two by two slabs with joints, stains and pores
//   Wood        four planks along v with grain, knots and butt joints
//   Corrugated  sheet metal ridges along v, painted, with rust streaks
//   Clouds      (the sky's) white with the cover in alpha
//   Macro       (the renderer's) slow grey variation laid over every surface
enum class SurfaceTexture : int32_t { Dirt, Grass, Asphalt, Road, Concrete, Wood, Corrugated, Clouds, Macro };
inline constexpr int kSurfaceTextureCount = 9;
inline constexpr int kSurfaceTextureSize = 256; // texels along each side

// By the name a material file gives ("dirt", "wood"...); the sky's and the renderer's own layers
// have no name.
std::optional<SurfaceTexture> SurfaceTextureNamed(std::string_view name);
const char* SurfaceTextureName(SurfaceTexture kind);

// RGBA texels, row by row from v = 0, sRGB encoded. The same kind, size and seed always give the
// same texels. Surfaces come in their own colours (a material tints them by its colour over their
// mean); Macro is scaled to a mean of one half in linear light.
std::vector<uint8_t> GenerateSurfaceTexture(SurfaceTexture kind, int size, uint32_t seed);
// The mean of RGBA sRGB texels in linear light, red, green and blue.
std::array<float, 3> MeanLinearColour(const std::vector<uint8_t>& texels);

} // namespace kivrana
