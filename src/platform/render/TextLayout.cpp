/*
 * Breaks UTF-8 text into lines in one greedy pass, then finds the caret and the run of lines to
 * show. BreakLines measures characters through the caller's advance function and records byte
 * ranges; LayOutText walks the caret's range again to place it. The caret's line must be known
 * before the first shown line can be chosen.
 */
#include "platform/render/TextLayout.h"

#include "platform/render/Font.h"

#include <algorithm>
#include <string_view>

namespace kivrana {
namespace {

std::vector<TextLine> BreakLines(std::string_view text, const GlyphAdvance& advance, float maxWidth) {
    std::vector<TextLine> lines;
    TextLine line;
    size_t space = std::string_view::npos; // the line's last space: where it may break
    float throughSpace = 0;                // the line's width up to and with that space
    float beforeSpace = 0;
    auto end = [&](size_t at, float width, size_t next) {
        lines.push_back({line.begin, at, width});
        line = {next, next, 0};
        space = std::string_view::npos;
    };
    for (size_t i = 0; i < text.size();) {
        char32_t c = 0;
        size_t n = DecodeUtf8At(text, i, &c);
        if (c == U'\n') {
            end(i, line.width, i + n);
            i += n;
            continue;
        }
        float w = advance(c);
        if (maxWidth > 0 && line.width + w > maxWidth && i > line.begin) {
            if (c == U' ') {
                end(i, line.width, i + n);
                i += n;
            } else if (space != std::string_view::npos) {
                float rest = line.width - throughSpace;
                // With advances of 1 and maxWidth 5, "ab cdef" overflows at e: "ab" closes with
                // width 2, and "cd" carries its width of 2 to the new line.
                end(space, beforeSpace, space + 1);
                line.width = rest;
            } else {
                // i is past line.begin here, so the closed line holds at least one character and
                // the loop can't stall.
                end(i, line.width, i);
            }
            continue; // the character is placed again on the new line
        }
        if (c == U' ') {
            space = i;
            beforeSpace = line.width;
            throughSpace = line.width + w;
        }
        line.width += w;
        i += n;
    }
    // Pushed even when empty, so empty text still has one line and a final '\n' leaves an empty
    // one after it.
    lines.push_back({line.begin, text.size(), line.width});
    return lines;
}

} // namespace

TextLayout LayOutText(std::string_view utf8, const GlyphAdvance& advance, float lineHeight, float maxWidth,
                      float maxHeight, std::optional<size_t> caret) {
    TextLayout out;
    out.lines = BreakLines(utf8, advance, maxWidth);
    if (caret) {
        size_t at = std::min(*caret, utf8.size());
        // A caret on the space a line broke at stays on that line, since the next one begins after
        // the space.
        while (out.caretLine + 1 < out.lines.size() && out.lines[out.caretLine + 1].begin <= at) {
            ++out.caretLine;
        }
        const TextLine& line = out.lines[out.caretLine];
        for (size_t i = line.begin; i < std::min(at, line.end);) {
            char32_t c = 0;
            i += DecodeUtf8At(utf8, i, &c);
            out.caretX += advance(c);
        }
    }
    size_t fitting = maxHeight > 0 && lineHeight > 0 ? std::max<size_t>(1, size_t(maxHeight / lineHeight))
                                                     : out.lines.size();
    out.shown = std::min(fitting, out.lines.size());
    if (caret && out.caretLine >= out.shown) {
        out.first = out.caretLine + 1 - out.shown;
    }
    return out;
}

} // namespace kivrana
