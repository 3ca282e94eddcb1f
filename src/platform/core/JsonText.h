#pragma once

// Reading JSON that comes from files: every loader goes through here, so that malformed text,
// numbers beyond range and nesting without end are refused the same way, with the JSON path.

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kivrana::JsonText {

// Deeper than any file the game ships (23) and shallow enough for every recursive walk.
constexpr int kMaxDepth = 64;

// False with *problem: "malformed JSON: parse error at line 1, column 9: ...",
// "/objects/0/position/0: number out of range" or "/a/0/...: nested deeper than 64 levels".
bool Parse(std::string_view text, nlohmann::json* out, std::string* problem);

// A JSON integer that fits in 32 bits (no fraction, no wrap-around of huge unsigned values).
std::optional<int32_t> Int32(const nlohmann::json& value);
// A JSON number that a float holds without becoming infinite.
std::optional<float> Float(const nlohmann::json& value);

// A member name as one token of a JSON path: "~" and "/" escaped, control characters as "?",
// and cut short when long, so that a message naming it stays one short line.
std::string Token(std::string_view key);

} // namespace kivrana::JsonText
