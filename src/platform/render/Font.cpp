/*
 * Bakes fixed Unicode ranges of one font file into a coverage atlas with stb_truetype, and decodes
 * the UTF-8 text drawn with it. Load does the reading, parsing and packing once and copies out
 * what it needs, so later lookups use only the font's own glyph map. The decoders share no state
 * with a font; the code points they produce are the keys that Find and Advance look up.
 */
#include "platform/render/Font.h"

#include "platform/core/RegularFile.h"

#include <stb_rect_pack.h>
#include <stb_truetype.h>

#include <array>

namespace kivrana {

// The index must be below text.size(), since the lead byte is read before any check.
size_t DecodeUtf8At(std::string_view text, size_t at, char32_t* codePoint) {
    auto lead = static_cast<unsigned char>(text[at]);
    int extra = lead < 0x80             ? 0
                : (lead & 0xE0) == 0xC0 ? 1
                : (lead & 0xF0) == 0xE0 ? 2
                : (lead & 0xF8) == 0xF0 ? 3
                                        : -1;
    // A sequence cut off by the end of the text fails here, before its missing bytes are read.
    bool ok = extra >= 0 && at + size_t(extra) < text.size();
    // The mask drops the length bits of the lead: for C3 A9, 0xC3 & 0x3F gives 3, and the loop
    // then makes (3 << 6) | 0x29 = 0xE9.
    uint32_t cp = ok ? lead & (0x7Fu >> extra) : 0;
    for (int k = 1; ok && k <= extra; ++k) {
        auto next = static_cast<unsigned char>(text[at + size_t(k)]);
        ok = (next & 0xC0) == 0x80;
        cp = (cp << 6) | (next & 0x3Fu);
    }
    *codePoint = ok ? char32_t(cp) : char32_t(0xFFFD);
    // A failure consumes just the lead byte, so decoding resumes at the next byte and the loop in
    // DecodeUtf8 still advances.
    return ok ? size_t(extra) + 1 : 1;
}

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string out;
    for (size_t i = 0; i < text.size();) {
        char32_t cp = 0;
        i += DecodeUtf8At(text, i, &cp);
        out.push_back(cp);
    }
    return out;
}

std::unique_ptr<Font> Font::Load(const std::string& path, std::string* error) {
    std::string data;
    std::string reason;
    if (!ReadRegularFile(path, kMaxAssetFileBytes, &data, &reason)) {
        *error = "font " + path + ": cannot read the file: " + reason;
        return nullptr;
    }
    const auto* bytes = reinterpret_cast<const unsigned char*>(data.data());
    stbtt_fontinfo info;
    if (stbtt_GetNumberOfFonts(bytes) < 1 ||
        !stbtt_InitFont(&info, bytes, stbtt_GetFontOffsetForIndex(bytes, 0))) {
        *error = "font " + path + ": not a TrueType font";
        return nullptr;
    }
    auto font = std::make_unique<Font>();
    font->atlas_.assign(size_t(kAtlasSize) * kAtlasSize, 0);
    static constexpr std::array<std::pair<int, int>, 9> kRanges = {{{0x20, 0x7E},
                                                                    {0xA0, 0x17F},
                                                                    {0x2000, 0x206F},
                                                                    {0x20A0, 0x20CF},
                                                                    {0x2190, 0x21FF},
                                                                    {0x2200, 0x22FF},
                                                                    {0x25A0, 0x25FF},
                                                                    {0x2600, 0x26FF},
                                                                    {0x2700, 0x27BF}}};
    std::vector<std::vector<stbtt_packedchar>> packed(kRanges.size());
    std::vector<stbtt_pack_range> ranges(kRanges.size());
    for (size_t i = 0; i < kRanges.size(); ++i) {
        packed[i].resize(size_t(kRanges[i].second - kRanges[i].first + 1));
        ranges[i] = {};
        ranges[i].font_size = kBakedPixels;
        ranges[i].first_unicode_codepoint_in_range = kRanges[i].first;
        ranges[i].num_chars = int(packed[i].size());
        // The packer writes through this pointer, so packed[i] must not be resized from here on.
        ranges[i].chardata_for_range = packed[i].data();
    }
    stbtt_pack_context pack;
    if (!stbtt_PackBegin(&pack, font->atlas_.data(), kAtlasSize, kAtlasSize, 0, kGlyphGap, nullptr)) {
        *error = "font " + path + ": cannot build the glyph atlas";
        return nullptr;
    }
    // Glyphs the font lacks stay empty; the rest are packed even if one range overflows.
    stbtt_PackFontRanges(&pack, bytes, 0, ranges.data(), int(ranges.size()));
    stbtt_PackEnd(&pack);
    for (size_t i = 0; i < kRanges.size(); ++i) {
        for (size_t k = 0; k < packed[i].size(); ++k) {
            const stbtt_packedchar& p = packed[i][k];
            int cp = kRanges[i].first + int(k);
            // The space has no ink and is kept for its advance; any other code point needs both a
            // packed box and a real glyph, index 0 meaning that the font has none.
            if (cp != ' ' && (p.x1 <= p.x0 || !stbtt_FindGlyphIndex(&info, cp))) {
                continue;
            }
            float s = 1.0f / float(kAtlasSize);
            font->glyphs_[uint32_t(cp)] = {float(p.x0) * s, float(p.y0) * s, float(p.x1) * s,
                                           float(p.y1) * s, p.xoff,          p.yoff,
                                           p.xoff2,         p.yoff2,         p.xadvance};
        }
    }
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    // The packer scales a positive font_size the same way, so these metrics match the glyph
    // offsets.
    float scale = stbtt_ScaleForPixelHeight(&info, kBakedPixels);
    font->ascent_ = float(ascent) * scale;
    // Descent is negative below the baseline, so subtracting it adds: 1900, -500 and a gap of 100
    // at scale 0.02 give 50 pixels.
    font->lineHeight_ = float(ascent - descent + gap) * scale;
    return font;
}

const Font::Glyph* Font::Find(uint32_t codepoint) const {
    auto it = glyphs_.find(codepoint);
    return it == glyphs_.end() ? nullptr : &it->second;
}

float Font::Advance(char32_t codePoint) const {
    const Glyph* g = Find(uint32_t(codePoint));
    return g ? g->advance : 0.0f;
}

} // namespace kivrana
