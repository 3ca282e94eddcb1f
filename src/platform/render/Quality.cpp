/*
 * Holds the table of quality presets and picks the starting level from the renderer's name,
 * compared in lower case.
 */
#include "platform/render/Quality.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace kivrana {

QualitySettings QualityForLevel(int level) {
    static constexpr std::array<QualitySettings, 6> kLevels = {{
        {0, 0, false, 0.0f, 0.5f, 1.0f},
        {512, 0, false, 40.0f, 0.6f, 1.0f},
        {1024, 0, false, 60.0f, 0.67f, 1.5f},
        {2048, 2, true, 80.0f, 1.0f, 2.0f},
        {2048, 4, true, 100.0f, 1.0f, 2.0f},
        {4096, 4, true, 120.0f, 1.0f, 2.0f},
    }};
    // A level outside the table takes the nearest end: -1 gives row 0 and 9 gives row 5.
    return kLevels[size_t(std::clamp(level, 0, int(kLevels.size()) - 1))];
}

int DefaultQualityFor(std::string_view renderer) {
    std::string name(renderer);
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    // A substring is enough, so "Mesa llvmpipe" also gives level 0.
    for (const char* software : {"llvmpipe", "softpipe", "swiftshader", "software", "swrast", "lavapipe"}) {
        if (name.find(software) != std::string::npos) {
            return 0;
        }
    }
    return 3;
}

} // namespace kivrana
