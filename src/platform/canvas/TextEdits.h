#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kivrana {

// How to turn one text into another by typing at its end: erase `backspaces` code points, then type
// `typed`. Whatever they share at their start stays untouched, and no code point is split.
struct TextEdits {
    size_t backspaces = 0;
    std::string typed;
};

TextEdits EditsBetween(std::string_view from, std::string_view to);

} // namespace kivrana
