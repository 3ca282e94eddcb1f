#pragma once

#include <string>
#include <string_view>

namespace kivrana {

// Keeps outside text on one log line: backslash, CR, LF, tab and other control characters are
// written as escapes (\\, \r, \n, \t, \xNN); with quoted, so is the double quote.
std::string EscapeForLog(std::string_view text, bool quoted = false);

} // namespace kivrana
