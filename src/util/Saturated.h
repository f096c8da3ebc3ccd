#pragma once
// Sums of levels and coins stop at the ends of int instead of wrapping round (a stored balance
// may be anything up to the largest int).
#include <algorithm>
#include <cstdint>
#include <limits>

inline int Saturated(int64_t value) {
    return static_cast<int>(
        std::clamp<int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
