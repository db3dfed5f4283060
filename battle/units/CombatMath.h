#pragma once
// Whole-number steps of combat arithmetic: a real dropped toward zero and sums that saturate at
// the int range instead of wrapping (a corpse crushed again must not wrap to full health).
#include <cmath>
#include <cstdint>
#include <limits>

namespace Combat {

// trunc(x) as an int; NaN reads 0 and values past the int range stop at its ends.
inline int Trunc(float x) {
    if (std::isnan(x)) return 0;
    if (x >= 2147483648.0f) return std::numeric_limits<int>::max();
    if (x <= -2147483648.0f) return std::numeric_limits<int>::min();
    return static_cast<int>(x);
}

inline int Clamp(std::int64_t x) {
    if (x > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (x < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(x);
}

inline int Add(int a, int b) { return Clamp(static_cast<std::int64_t>(a) + b); }
inline int Sub(int a, int b) { return Clamp(static_cast<std::int64_t>(a) - b); }

}  // namespace Combat
