#pragma once

#include "platform/core/Math.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kivrana {

// One TrueType font baked into an 8-bit coverage atlas for the UI: Latin with its extensions,
// punctuation, arrows, geometric shapes and symbols.
class Font {
public:
    static constexpr float kBakedPixels = 48.0f;
    static constexpr int kAtlasSize = 2048;
    // Texels left blank between glyphs: labels drawn at a third of the baked size sample the second
    // mip level, whose texels span four of these, and would pick up the edge of a neighbour.
    static constexpr int kGlyphGap = 8;

    struct Glyph {
        float u0, v0, u1, v1; // atlas coordinates
        float x0, y0, x1, y1; // quad offsets from the pen at kBakedPixels, y down
        float advance;
    };

    // Null with *error (naming the file) when it is missing or not a font.
    static std::unique_ptr<Font> Load(const std::string& path, std::string* error);

    const Glyph* Find(uint32_t codepoint) const;
    float Ascent() const { return ascent_; }
    float LineHeight() const { return lineHeight_; }
    const std::vector<uint8_t>& Atlas() const { return atlas_; }
    // How far the pen moves for one code point at kBakedPixels; 0 for one the atlas lacks.
    float Advance(char32_t codePoint) const;

private:
    std::unordered_map<uint32_t, Glyph> glyphs_;
    std::vector<uint8_t> atlas_;
    float ascent_ = 0, lineHeight_ = 0;
};

// Code points of UTF-8 text; malformed bytes become U+FFFD.
std::u32string DecodeUtf8(std::string_view text);
// The code point starting at byte `at` into *codePoint; returns how many bytes it takes (a malformed
// byte is one U+FFFD).
size_t DecodeUtf8At(std::string_view text, size_t at, char32_t* codePoint);

} // namespace kivrana
