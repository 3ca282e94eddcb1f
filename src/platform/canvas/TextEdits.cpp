/*
 * Finds the shared start of two UTF-8 texts and counts what must be erased and typed after it.
 */
#include "platform/canvas/TextEdits.h"

namespace kivrana {

TextEdits EditsBetween(std::string_view from, std::string_view to) {
    auto continues = [](std::string_view s, size_t at) {
        return at < s.size() && (static_cast<unsigned char>(s[at]) & 0xC0) == 0x80;
    };
    size_t shared = 0;
    while (shared < from.size() && shared < to.size() && from[shared] == to[shared]) {
        ++shared;
    }
    // Back to the start of the code point where the two part.
    while (shared > 0 && (continues(from, shared) || continues(to, shared))) {
        // For "é" (C3 A9) and "è" (C3 A8) one byte matches, so this goes back to 0: one backspace,
        // then the whole "è".
        --shared;
    }
    TextEdits edits;
    for (size_t i = shared; i < from.size(); ++i) {
        edits.backspaces += continues(from, i) ? 0 : 1;
    }
    edits.typed = std::string(to.substr(shared));
    return edits;
}

} // namespace kivrana
