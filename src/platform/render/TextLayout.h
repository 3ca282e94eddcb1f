#pragma once

// Where a UI text breaks into lines and which of them its box shows, apart from any drawing.

#include <cstddef>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace kivrana {

struct TextLine {
    size_t begin = 0, end = 0; // bytes of the text; the space or '\n' a line breaks at lies between
    float width = 0;           // sum of the advances of its characters
};

struct TextLayout {
    std::vector<TextLine> lines;
    size_t first = 0; // the box shows lines [first, first + shown)
    size_t shown = 0;
    size_t caretLine = 0; // where the caret stands, when there is one
    float caretX = 0;     // from the line's start
};

using GlyphAdvance = std::function<float(char32_t)>;

// Lines break at '\n' and, when maxWidth > 0, before a word that would pass maxWidth; a space that
// would pass it ends the line unseen, and a word wider than maxWidth alone breaks between
// characters, so no line is wider than maxWidth unless one character is. With maxHeight > 0 only
// the whole lines that fit in it are shown (at least one): the first ones, or with a caret the last
// ones up to the caret's line.
TextLayout LayOutText(std::string_view utf8, const GlyphAdvance& advance, float lineHeight, float maxWidth,
                      float maxHeight, std::optional<size_t> caret = std::nullopt);

} // namespace kivrana
