#include "platform/render/Quality.h"

#include <algorithm>
#include <array>

namespace kivrana {

QualitySettings QualityForLevel(int level) {
    static constexpr std::array<QualitySettings, 6> kLevels = {{
        {0, 0, false, 0.0f, 1.0f},
        {512, 0, false, 40.0f, 1.0f},
        {1024, 0, false, 60.0f, 1.5f},
        {2048, 2, true, 80.0f, 2.0f},
        {2048, 4, true, 100.0f, 2.0f},
        {4096, 4, true, 120.0f, 2.0f},
    }};
    return kLevels[size_t(std::clamp(level, 0, int(kLevels.size()) - 1))];
}

} // namespace kivrana
