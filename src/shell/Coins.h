#pragma once

#include <cstdint>
#include <limits>

namespace kivrana {

// Coin arithmetic saturates at the 32-bit limits: a stored balance never wraps around.
inline int32_t SaturatingAdd(int32_t a, int32_t b) {
    int64_t sum = int64_t(a) + int64_t(b);
    if (sum > std::numeric_limits<int32_t>::max()) {
        return std::numeric_limits<int32_t>::max();
    }
    if (sum < std::numeric_limits<int32_t>::min()) {
        return std::numeric_limits<int32_t>::min();
    }
    return int32_t(sum);
}

inline int32_t SaturatingSubtract(int32_t a, int32_t b) {
    return SaturatingAdd(a,
                         b == std::numeric_limits<int32_t>::min() ? std::numeric_limits<int32_t>::max() : -b);
}

} // namespace kivrana
