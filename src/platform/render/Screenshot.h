#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kivrana {

// Writes RGBA rows (bottom row first, as GL reads them) as an opaque PNG; false with *error.
bool WritePng(const std::string& path, const std::vector<uint8_t>& rgba, int width, int height,
              std::string* error);

} // namespace kivrana
