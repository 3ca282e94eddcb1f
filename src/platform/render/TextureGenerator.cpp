/*
 * Paints square RGBA surface textures from seeded noise, with no state kept between calls.
 * GenerateSurfaceTexture runs one colour function per texel, chosen by kind; those functions layer
 * Fbm, Worley and per-cell random values over sRGB base colours. The results are held in linear
 * light, scaled for one kind, and then encoded to sRGB bytes. Noise lattices wrap at the tile's
 * border so that copies laid side by side meet. Separate helpers map kinds to names and average a
 * finished texture's colour.
 */
#include "platform/render/TextureGenerator.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace kivrana {
namespace {

constexpr float kTau = 6.28318530718f;

struct Rgb {
    float r, g, b;
    Rgb operator*(float s) const { return {r * s, g * s, b * s}; }
    Rgb operator+(const Rgb& o) const { return {r + o.r, g + o.g, b + o.b}; }
};

// t is clamped, so callers may pass weights that add up to more than 1.
Rgb Mix(const Rgb& a, const Rgb& b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Rgb Bytes(int r, int g, int b) {
    return {float(r) / 255.0f, float(g) / 255.0f, float(b) / 255.0f};
}

// Eases from 0 at e0 to 1 at e1. The edges may be given in falling order, which turns the ramp
// round: Smooth(0.2, 0.14, x) is 0 at 0.2, 0.5 at 0.17 and 1 at 0.14. Equal edges would divide by
// zero.
float Smooth(float e0, float e1, float x) {
    float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// Unsigned arithmetic wraps, so the same cell and seed give the same value on every platform. The
// shifts carry high bits down into the low ones, which callers pick out with masks.
uint32_t Hash(uint32_t x, uint32_t y, uint32_t seed) {
    uint32_t h = seed * 0x9E3779B9u ^ x * 0x85EBCA6Bu ^ y * 0xC2B2AE35u;
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return h;
}

float Random01(uint32_t x, uint32_t y, uint32_t seed) {
    // A float holds 24 bits exactly, so the largest result is 16777215 / 16777216. Converting all
    // 32 bits could round up to 1.
    return float(Hash(x, y, seed) >> 8) / float(1u << 24);
}

int Wrap(int i, int period) {
    // % keeps the sign of its left side: for -1 and period 8 it gives -1, which the added period
    // turns into 7.
    return ((i % period) + period) % period;
}

// Value noise in [0, 1) with `cells` cells across the tile in u and in v; it repeats with the tile.
float Noise(float u, float v, int cellsU, int cellsV, uint32_t seed) {
    float x = u * float(cellsU), y = v * float(cellsV);
    int x0 = int(std::floor(x)), y0 = int(std::floor(y));
    float fx = x - float(x0), fy = y - float(y0);
    // The curve is flat at both ends of a cell, in slope and in curvature, so the lattice doesn't
    // show as creases.
    auto fade = [](float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); };
    auto at = [&](int i, int j) {
        // Wrapping the corner numbers makes the last cell blend into the first, which is what lets
        // the noise repeat with the tile.
        return Random01(uint32_t(Wrap(i, cellsU)), uint32_t(Wrap(j, cellsV)), seed);
    };
    float sx = fade(fx), sy = fade(fy);
    float a = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * sx;
    float b = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * sx;
    return a + (b - a) * sy;
}

// Octaves of noise, each twice as fine and half as strong, in [0, 1).
float Fbm(float u, float v, int cellsU, int cellsV, int octaves, uint32_t seed) {
    float sum = 0, weight = 0, amplitude = 1;
    for (int o = 0; o < octaves; ++o) {
        // Doubling a whole number of cells keeps each octave periodic. The seed step gives every
        // octave its own lattice, so their features don't line up.
        sum += Noise(u, v, cellsU << o, cellsV << o, seed + uint32_t(o) * 101u) * amplitude;
        weight += amplitude;
        amplitude *= 0.5f;
    }
    // Three octaves weigh 1 + 0.5 + 0.25 = 1.75. At least one octave is needed, or this is 0 / 0.
    return sum / weight;
}

// The nearest of one random point per cell (cells x cells across the tile): its distance in cells,
// the second nearest's, and the nearest cell's number.
struct Cell {
    // Further than any point the search can meet, since those lie less than 3 cells away.
    float d1 = 9, d2 = 9;
    uint32_t id = 0;
};

Cell Worley(float u, float v, int cells, uint32_t seed) {
    float x = u * float(cells), y = v * float(cells);
    int cx = int(std::floor(x)), cy = int(std::floor(y));
    Cell best;
    // The point in a neighbouring cell may be nearer than the cell's own. Points outside this
    // block are at least one cell away, beyond the radii used by Dirt and AsphaltBase, at most
    // 0.36.
    for (int j = -1; j <= 1; ++j) {
        for (int i = -1; i <= 1; ++i) {
            uint32_t wx = uint32_t(Wrap(cx + i, cells)), wy = uint32_t(Wrap(cy + j, cells));
            // The position uses the unwrapped cell but the random offset the wrapped one, so a
            // point just over the border stands where its twin does on the other side.
            float px = float(cx + i) + Random01(wx, wy, seed);
            float py = float(cy + j) + Random01(wx, wy, seed + 7u);
            float d = std::hypot(px - x, py - y);
            if (d < best.d1) {
                best.d2 = best.d1;
                best.d1 = d;
                best.id = Hash(wx, wy, seed + 13u);
            } else if (d < best.d2) {
                best.d2 = d;
            }
        }
    }
    return best;
}

// Distance from u to the nearest of `count` evenly spaced lines across the tile, in tiles.
float ToLines(float u, int count) {
    float t = u * float(count);
    return std::fabs(t - std::round(t)) / float(count);
}

Rgb Dirt(float u, float v, uint32_t seed) {
    float base = Fbm(u, v, 6, 6, 5, seed);
    float damp = Fbm(u, v, 3, 3, 3, seed + 1u);
    Rgb c = Mix(Bytes(120, 104, 82), Bytes(176, 160, 132), base);
    c = Mix(c, Bytes(112, 96, 76), Smooth(0.5f, 0.8f, damp) * 0.35f);
    // Tyre tracks: the two ruts of one axle, wavering once along the tile with their tread, worn
    // away here and there.
    float at = 0.45f + 0.03f * std::sin(kTau * v);
    // Wear scales the rut's strength between 35% and 100%, so the tracks fade but don't vanish.
    float wear = Smooth(0.3f, 0.6f, Fbm(u, v, 2, 3, 3, seed + 4u));
    for (float side : {-0.16f, 0.16f}) {
        // The ruts lie around u = 0.29 and 0.61 and sway by 0.03, far enough from the borders that
        // the distance needs no wrapping.
        float d = std::fabs(u - (at + side));
        float rut = 1.0f - Smooth(0.015f, 0.03f, d);
        // 64 whole waves along v meet at the tile's border; the term in u slants the tread across
        // the rut.
        float tread = 0.5f + 0.5f * std::sin(kTau * v * 64.0f + (u - at - side) * 160.0f);
        c = Mix(c, c * (0.74f + 0.12f * tread), rut * (0.35f + 0.65f * wear));
    }
    // Gravel: small stones, lit from the upper left.
    Cell stone = Worley(u, v, 40, seed + 2u);
    // Separate bits of the id decide separate things: the low byte the radius, 0.16 to 0.36 of a
    // cell, the next three whether the cell has a stone (3 in 8), and bits 12 to 19 its tint.
    float r = 0.16f + 0.2f * float(stone.id & 0xff) / 255.0f;
    if ((stone.id >> 8 & 7u) < 3u && stone.d1 < r) {
        float shade = 0.85f + 0.25f * (1.0f - stone.d1 / r);
        Rgb pebble = Mix(Bytes(112, 104, 92), Bytes(172, 164, 148), float(stone.id >> 12 & 0xff) / 255.0f);
        c = Mix(c, pebble * shade, Smooth(r, r * 0.7f, stone.d1));
    }
    return c;
}

Rgb Grass(float u, float v, uint32_t seed) {
    float clumps = Fbm(u, v, 5, 5, 4, seed);
    // Blades: noise stretched along v.
    float blades = Fbm(u, v, 96, 24, 2, seed + 1u);
    // Speckle in steps of 1/4096 of the tile, so up to that size each texel draws its own value.
    float fine = Random01(uint32_t(u * 4096.0f), uint32_t(v * 4096.0f), seed + 2u);
    Rgb c = Mix(Bytes(62, 104, 46), Bytes(118, 160, 74), clumps);
    c = c * (0.78f + 0.32f * blades + 0.1f * fine);
    // Only the peaks of the noise pass 0.68, which leaves scattered bare patches; a fifth of the
    // grass colour stays even there.
    float bare = Smooth(0.68f, 0.76f, Fbm(u, v, 4, 4, 4, seed + 3u));
    return Mix(c, Bytes(128, 112, 84) * (0.9f + 0.2f * fine), bare * 0.8f);
}

// Also the ground layer of Road, so a change here shows in both textures.
Rgb AsphaltBase(float u, float v, uint32_t seed) {
    float tone = Fbm(u, v, 4, 4, 4, seed);
    float grain = Random01(uint32_t(u * 8192.0f), uint32_t(v * 8192.0f), seed + 1u);
    Rgb c = Mix(Bytes(62, 64, 67), Bytes(84, 86, 90), tone) * (0.86f + 0.28f * grain);
    Cell chip = Worley(u, v, 72, seed + 2u);
    // One cell in eight has a light chip, drawn where the point is within a quarter of a cell.
    if ((chip.id & 7u) == 0 && chip.d1 < 0.25f) {
        c = Mix(c, Bytes(128, 128, 124), 0.6f);
    }
    float patch = Fbm(u, v, 2, 2, 3, seed + 3u);
    // The narrow ramp from 0.62 to 0.64 gives the darker patches a crisp outline, unlike the broad
    // ramps used for stains.
    c = Mix(c, c * 0.82f, Smooth(0.62f, 0.64f, patch));
    // Cracks: where a ridge of noise crosses its middle.
    float crack = std::fabs(Fbm(u, v, 5, 5, 4, seed + 4u) - 0.5f);
    // Noise near 0.5 forms thin winding contours: full strength within 0.004 of it, gone by 0.01.
    return Mix(c, Bytes(38, 38, 40), (1.0f - Smooth(0.004f, 0.01f, crack)) * 0.8f);
}

Rgb Road(float u, float v, uint32_t seed) {
    Rgb c = AsphaltBase(u, v, seed);
    float grain = Random01(uint32_t(u * 4096.0f), uint32_t(v * 4096.0f), seed + 5u);
    // A dashed centre line, worn at its edges: four dashes along the tile.
    float line = 1.0f - Smooth(0.008f, 0.011f, std::fabs(u - 0.5f));
    // Each dash fills 55% of a quarter tile: v = 0.3 leaves 0.2 and is painted, v = 0.4 leaves 0.6
    // and is gap.
    float dash = std::fmod(v * 4.0f, 1.0f) < 0.55f ? 1.0f : 0.0f;
    c = Mix(c, Bytes(226, 224, 214) * (0.9f + 0.1f * grain), line * dash * (0.75f + 0.25f * grain));
    // Kerb stones at both edges, a joint every eighth of the tile.
    float edge = std::min(u, 1.0f - u);
    // Painted last, so the kerb replaces the asphalt under it altogether. Its stones darken by up
    // to a fifth on the side facing the road.
    if (edge < 0.045f) {
        float joint = 1.0f - Smooth(0.002f, 0.004f, ToLines(v, 16));
        Rgb stone = Mix(Bytes(150, 150, 146), Bytes(182, 180, 174), grain);
        stone = Mix(stone, stone * 0.8f, Smooth(0.03f, 0.045f, edge));
        c = Mix(stone, Bytes(70, 70, 70), joint);
    }
    return c;
}

Rgb Concrete(float u, float v, uint32_t seed) {
    float tone = Fbm(u, v, 4, 4, 5, seed);
    // Numbers the four slabs 0 to 3: u = 0.7, v = 0.2 gives 1. The joints below lie on the same
    // halves, so each change of tone falls under a joint.
    int slab = int(u * 2.0f) + 2 * int(v * 2.0f);
    float slabTone = Random01(uint32_t(slab), 0, seed + 1u);
    Rgb c = Mix(Bytes(156, 156, 150), Bytes(192, 190, 184), tone * 0.7f + slabTone * 0.3f);
    float pore = Random01(uint32_t(u * 2048.0f), uint32_t(v * 2048.0f), seed + 2u);
    // About 4% of the cells become pores a quarter darker; the rest vary gently, from roughly 0.96
    // to 1.04.
    c = c * (pore < 0.04f ? 0.75f : 0.96f + 0.08f * pore);
    float stain = Smooth(0.6f, 0.8f, Fbm(u, v, 3, 3, 4, seed + 3u));
    c = Mix(c, Bytes(120, 118, 110), stain * 0.5f);
    float joint = std::min(ToLines(u, 2), ToLines(v, 2));
    return Mix(c, Bytes(88, 88, 84), 1.0f - Smooth(0.003f, 0.007f, joint));
}

Rgb Wood(float u, float v, uint32_t seed) {
    constexpr int kPlanks = 4;
    // The min keeps u = 1 on the last plank. u = 0.6 gives plank 2 and across 0.4.
    int plank = std::min(int(u * kPlanks), kPlanks - 1);
    float across = u * kPlanks - float(plank);
    float plankTone = Random01(uint32_t(plank), 0, seed);
    // Grain: rings bent by noise, running along v.
    float warp = Fbm(u, v, 8, 2, 3, seed + 1u);
    // Six rings cross a plank before the warp bends them; the term with the plank's number shifts
    // them so that neighbours don't match.
    float rings = 0.5f + 0.5f * std::sin(kTau * (across * 3.0f + warp * 4.0f + float(plank) * 0.37f) * 2.0f);
    float fibre = Fbm(u, v, 128, 8, 2, seed + 2u);
    Rgb c = Mix(Bytes(150, 108, 66), Bytes(196, 152, 100), plankTone * 0.6f + rings * 0.3f + fibre * 0.3f);
    // A knot on some planks.
    float kv = Random01(uint32_t(plank), 1, seed + 3u),
          ku = 0.3f + 0.4f * Random01(uint32_t(plank), 2, seed + 3u);
    float dv = std::fabs(v - kv);
    // Measured round the tile, so a knot at 0.95 is 0.1 from v = 0.05 and carries on over the
    // border.
    dv = std::min(dv, 1.0f - dv);
    // across counts plank widths, each a quarter of the tile, so dv times 4 is in the same unit
    // and the knot comes out round.
    float knot = std::hypot((across - ku) * 1.0f, dv * 4.0f);
    if (Random01(uint32_t(plank), 3, seed + 3u) < 0.6f) {
        c = Mix(c, Bytes(110, 72, 40), (1.0f - Smooth(0.08f, 0.2f, knot)) * 0.8f);
        c = Mix(c, Bytes(86, 54, 28), 1.0f - Smooth(0.03f, 0.07f, knot));
    }
    // The gaps between planks and one butt joint on each plank.
    float gap = std::min(across, 1.0f - across);
    float butt = std::fabs(v - Random01(uint32_t(plank), 4, seed + 3u));
    butt = std::min(butt, 1.0f - butt);
    // The larger of the two, so a crossing of gap and joint isn't darkened twice.
    float dark = std::max(1.0f - Smooth(0.02f, 0.05f, gap), 1.0f - Smooth(0.002f, 0.005f, butt));
    return Mix(c, Bytes(60, 40, 24), dark);
}

Rgb Corrugated(float u, float v, uint32_t seed) {
    constexpr int kRidges = 16;
    // The ridges' slopes, lit from one side, then the paint and its rust.
    float phase = kTau * u * float(kRidges);
    // Brightness runs from 0.56 to 1. The offset of 0.8 moves the highlight to one side of the
    // ridge, and the whole number of ridges lets the borders meet.
    float light = 0.78f + 0.22f * std::cos(phase - 0.8f);
    Rgb paint = Bytes(128, 134, 138);
    float streaks = Fbm(u, v, 48, 3, 3, seed);
    // A product, so rust needs both a streak, long along v, and a broader rusty area.
    float rust = Smooth(0.58f, 0.78f, streaks) * Smooth(0.35f, 0.7f, Fbm(u, v, 3, 3, 3, seed + 1u));
    Rgb c = Mix(paint, Bytes(140, 86, 48), rust);
    float dirt = Fbm(u, v, 6, 6, 4, seed + 2u);
    c = c * (0.88f + 0.2f * dirt);
    // Cells sixteen times as long in v as in u; about one in 200 is brightened as a scratch.
    float scratch = Random01(uint32_t(u * 1024.0f), uint32_t(v * 64.0f), seed + 3u);
    c = scratch > 0.995f ? c * 1.2f : c;
    return c * light;
}

// One noise value drives both results: the returned colour and *cover, which becomes the alpha.
// cover must point to a float.
Rgb CloudCover(float u, float v, uint32_t seed, float* cover) {
    float n = Fbm(u, v, 4, 4, 5, seed);
    *cover = Smooth(0.47f, 0.7f, n);
    // Thicker cloud is a little greyer underneath.
    return Mix(Bytes(255, 255, 255), Bytes(206, 212, 222), Smooth(0.66f, 0.85f, n));
}

// Grey noise with a slight warm or cool tint, at most 0.015 on red and blue. Its brightness is
// settled afterwards, in GenerateSurfaceTexture.
Rgb Macro(float u, float v, uint32_t seed) {
    float n = Fbm(u, v, 3, 3, 4, seed);
    float hue = Fbm(u, v, 2, 2, 3, seed + 1u);
    return Rgb{n, n, n} + Rgb{0.03f, 0.0f, -0.03f} * (hue - 0.5f);
}

// The sRGB decoding curve, the inverse of the one in ToSrgbByte.
float ToLinear(float s) {
    return s <= 0.04045f ? s / 12.92f : std::pow((s + 0.055f) / 1.055f, 2.4f);
}

uint8_t ToSrgbByte(float linear) {
    // Scaled values can pass 1, and without the clamp they would overflow the byte.
    linear = std::clamp(linear, 0.0f, 1.0f);
    float s = linear <= 0.0031308f ? linear * 12.92f : 1.055f * std::pow(linear, 1.0f / 2.4f) - 0.055f;
    return uint8_t(std::lround(s * 255.0f));
}

// Indexed by the SurfaceTexture value, so the order must follow the enum. Kinds with nullptr can't
// be looked up by name.
constexpr std::array<const char*, kSurfaceTextureCount> kNames = {
    "dirt", "grass", "asphalt", "road", "concrete", "wood", "corrugated", nullptr, nullptr};

} // namespace

// Averages in linear light, as blending light does: half black and half white gives 0.5, where
// averaging the bytes would give about 0.21. Alpha is ignored, and an empty texture gives zeros.
std::array<float, 3> MeanLinearColour(const std::vector<uint8_t>& texels) {
    std::array<double, 3> sum{};
    size_t n = texels.size() / 4;
    for (size_t i = 0; i < n; ++i) {
        for (size_t ch = 0; ch < 3; ++ch) {
            sum[ch] += ToLinear(float(texels[i * 4 + ch]) / 255.0f);
        }
    }
    std::array<float, 3> mean{};
    for (size_t ch = 0; ch < 3; ++ch) {
        mean[ch] = n ? float(sum[ch] / double(n)) : 0.0f;
    }
    return mean;
}

std::optional<SurfaceTexture> SurfaceTextureNamed(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i) {
        // The null test comes first, since a string_view can't be compared with a null pointer.
        // The match is exact, case included.
        if (kNames[i] && name == kNames[i]) {
            return SurfaceTexture(i);
        }
    }
    return std::nullopt;
}

// Gives "" for a kind without a name. kind must be a real enum value, as the index isn't checked.
const char* SurfaceTextureName(SurfaceTexture kind) {
    const char* name = kNames[size_t(kind)];
    return name ? name : "";
}

std::vector<uint8_t> GenerateSurfaceTexture(SurfaceTexture kind, int size, uint32_t seed) {
    size = std::max(size, 1);
    // Kinds are 7919 apart, more than the small offsets their functions add, so one seed gives
    // them different noise.
    seed = seed * 31u + uint32_t(kind) * 7919u;
    // Kept as floats until the end, so that the scaling below works on unrounded values.
    std::vector<float> linear(size_t(size) * size_t(size) * 3);
    std::vector<uint8_t> out(size_t(size) * size_t(size) * 4);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Texel centres: at size 4, u runs 0.125, 0.375, 0.625, 0.875 and doesn't touch the
            // borders.
            float u = (float(x) + 0.5f) / float(size), v = (float(y) + 0.5f) / float(size);
            float cover = 1.0f;
            Rgb c;
            switch (kind) {
            case SurfaceTexture::Dirt:
                c = Dirt(u, v, seed);
                break;
            case SurfaceTexture::Grass:
                c = Grass(u, v, seed);
                break;
            case SurfaceTexture::Asphalt:
                c = AsphaltBase(u, v, seed);
                break;
            case SurfaceTexture::Road:
                c = Road(u, v, seed);
                break;
            case SurfaceTexture::Concrete:
                c = Concrete(u, v, seed);
                break;
            case SurfaceTexture::Wood:
                c = Wood(u, v, seed);
                break;
            case SurfaceTexture::Corrugated:
                c = Corrugated(u, v, seed);
                break;
            case SurfaceTexture::Clouds:
                c = CloudCover(u, v, seed, &cover);
                break;
            case SurfaceTexture::Macro:
                c = Macro(u, v, seed);
                break;
            }
            size_t i = size_t(y) * size_t(size) + size_t(x);
            linear[i * 3 + 0] = ToLinear(std::clamp(c.r, 0.0f, 1.0f));
            linear[i * 3 + 1] = ToLinear(std::clamp(c.g, 0.0f, 1.0f));
            linear[i * 3 + 2] = ToLinear(std::clamp(c.b, 0.0f, 1.0f));
            // Alpha is coverage, not colour, so it is stored without sRGB encoding; it is 255
            // unless CloudCover lowers it.
            out[i * 4 + 3] = uint8_t(std::lround(cover * 255.0f));
        }
    }
    std::array<float, 3> scale = {1, 1, 1};
    if (kind == SurfaceTexture::Macro) {
        for (size_t ch = 0; ch < 3; ++ch) {
            double sum = 0;
            for (size_t i = ch; i < linear.size(); i += 3) {
                sum += linear[i];
            }
            double mean = sum / double(linear.size() / 3);
            // Brings each channel's mean to 0.5 in linear light: a mean of 0.25 is doubled. An
            // almost black channel is left as it is rather than divided by nearly zero.
            scale[ch] = mean > 1e-6 ? float(0.5 / mean) : 1.0f;
        }
    }
    for (size_t i = 0; i < linear.size() / 3; ++i) {
        for (size_t ch = 0; ch < 3; ++ch) {
            out[i * 4 + ch] = ToSrgbByte(linear[i * 3 + ch] * scale[ch]);
        }
    }
    return out;
}

} // namespace kivrana
