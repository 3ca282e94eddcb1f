#include "platform/render/TextureGenerator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

namespace kivrana {
namespace {

constexpr int kSize = 128;

const SurfaceTexture kAll[] = {SurfaceTexture::Dirt,       SurfaceTexture::Grass,    SurfaceTexture::Asphalt,
                               SurfaceTexture::Road,       SurfaceTexture::Concrete, SurfaceTexture::Wood,
                               SurfaceTexture::Corrugated, SurfaceTexture::Clouds,   SurfaceTexture::Macro};

std::string Name(SurfaceTexture kind) {
    return kind == SurfaceTexture::Clouds  ? "clouds"
           : kind == SurfaceTexture::Macro ? "macro"
                                           : SurfaceTextureName(kind);
}

// Mean difference of all four channels between texel (x0, y0 + i) and (x1, y1 + i) along a column
// (or, with rows, between rows).
double Step(const std::vector<uint8_t>& t, int a, int b, bool columns) {
    double sum = 0;
    for (int i = 0; i < kSize; ++i) {
        size_t p = columns ? size_t(i * kSize + a) : size_t(a * kSize + i);
        size_t q = columns ? size_t(i * kSize + b) : size_t(b * kSize + i);
        for (size_t ch = 0; ch < 4; ++ch) {
            sum += std::abs(int(t[p * 4 + ch]) - int(t[q * 4 + ch]));
        }
    }
    return sum / (kSize * 4);
}

TEST(TextureGenerator, TheSameSeedGivesTheSameTexelsAndAnotherSeedOthers) {
    for (SurfaceTexture kind : kAll) {
        SCOPED_TRACE(Name(kind));
        std::vector<uint8_t> a = GenerateSurfaceTexture(kind, kSize, 7);
        ASSERT_EQ(a.size(), size_t(kSize * kSize * 4));
        EXPECT_EQ(a, GenerateSurfaceTexture(kind, kSize, 7));
        std::vector<uint8_t> b = GenerateSurfaceTexture(kind, kSize, 8);
        size_t differing = 0;
        for (size_t i = 0; i < a.size(); ++i) {
            differing += a[i] != b[i];
        }
        EXPECT_GT(differing, a.size() / 10);
    }
}

// Laid side by side, a tile meets its neighbour as two neighbouring texels inside it meet: the step
// across the wrap, from the last column to the first (and the last row to the first), is no larger
// than the steps inside.
TEST(TextureGenerator, EveryKindTilesWithoutASeam) {
    for (SurfaceTexture kind : kAll) {
        for (bool columns : {true, false}) {
            SCOPED_TRACE(Name(kind) + (columns ? " left to right" : " bottom to top"));
            std::vector<uint8_t> t = GenerateSurfaceTexture(kind, kSize, 3);
            double inside = 0;
            for (int i = 0; i + 1 < kSize; ++i) {
                inside += Step(t, i, i + 1, columns);
            }
            inside /= kSize - 1;
            double across = Step(t, kSize - 1, 0, columns);
            EXPECT_LE(across, inside * 2.0 + 0.5) << "inside " << inside << ", across the wrap " << across;
        }
    }
}

// The renderer's slow variation averages one half, so that it darkens as much as it brightens.
TEST(TextureGenerator, TheMacroVariationAveragesOneHalfInLinearLight) {
    for (uint32_t seed : {1u, 2u}) {
        std::array<float, 3> mean =
            MeanLinearColour(GenerateSurfaceTexture(SurfaceTexture::Macro, kSize, seed));
        for (float m : mean) {
            EXPECT_NEAR(m, 0.5f, 0.02f);
        }
    }
}

TEST(TextureGenerator, MaterialsNameTheSurfacesAndNotTheRenderersOwnLayers) {
    for (const char* name : {"dirt", "grass", "asphalt", "road", "concrete", "wood", "corrugated"}) {
        auto kind = SurfaceTextureNamed(name);
        ASSERT_TRUE(kind) << name;
        EXPECT_EQ(std::string(SurfaceTextureName(*kind)), name);
    }
    for (const char* name : {"clouds", "macro", "Dirt", ""}) {
        EXPECT_FALSE(SurfaceTextureNamed(name)) << name;
    }
}

} // namespace
} // namespace kivrana
