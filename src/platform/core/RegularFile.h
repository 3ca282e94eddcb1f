#pragma once

#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <string>

namespace kivrana {

// The most any text the game reads may hold: scenes, templates, scripts, settings.
constexpr std::size_t kMaxTextFileBytes = std::size_t(16) << 20;
// Sounds and fonts.
constexpr std::size_t kMaxAssetFileBytes = std::size_t(64) << 20;

// Reads a whole regular file of at most maxBytes. Directories, FIFOs and devices are refused
// without blocking, so a path from a file or the command line can never hang or exhaust the game.
// False with *error, a short reason ("is a directory", "No such file or directory").
bool ReadRegularFile(const std::filesystem::path& path, std::size_t maxBytes, std::string* text,
                     std::string* error);

// Opens a regular file (created when missing) to append to; null with *error for anything else,
// so that a FIFO in its place cannot block the game on its first line.
std::FILE* OpenRegularFileToAppend(const std::filesystem::path& path, std::string* error);

} // namespace kivrana
