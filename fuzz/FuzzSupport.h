#pragma once

// Shared by the libFuzzer targets: inputs split into files, a scratch folder per process.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace kivrana::fuzz {

// The input's parts between NUL bytes: exactly `parts` of them (the last one keeps any further
// NUL, missing ones are empty), or as many as there are when parts is 0.
inline std::vector<std::string> Split(const uint8_t* data, size_t size, size_t parts) {
    std::vector<std::string> out(1);
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0 && (parts == 0 || out.size() < parts)) {
            out.emplace_back();
        } else {
            out.back() += char(data[i]);
        }
    }
    out.resize(std::max(out.size(), parts));
    return out;
}

// A folder of this process that lives as long as the process.
inline const std::filesystem::path& ScratchDir() {
    static const std::filesystem::path dir = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "kivrana-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            std::abort();
        }
        return std::filesystem::path(pattern);
    }();
    return dir;
}

inline void WriteFile(const std::filesystem::path& file, std::string_view text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(text.data(), std::streamsize(text.size()));
}

} // namespace kivrana::fuzz
