/*
 * Rewrites text byte by byte so that control characters show up as visible escapes.
 */
#include "platform/services/LogText.h"

#include <cstdio>

namespace kivrana {

std::string EscapeForLog(std::string_view text, bool quoted) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        auto byte = static_cast<unsigned char>(c);
        // Doubling the backslash keeps a typed backslash followed by n distinct from an escaped
        // line feed.
        if (c == '\\') {
            out += "\\\\";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c == '"' && quoted) {
            out += "\\\"";
        } else if (byte < 0x20 || byte == 0x7f) {
            // Four characters and the terminator fill the buffer exactly: byte 0x1b becomes \x1b.
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02x", byte);
            out += hex;
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace kivrana
