// Coins, levels and prices are 32-bit: arithmetic on them stops at the ends of the range instead
// of wrapping, so a long-played save never turns a huge price into a negative (affordable) one.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace sl {

struct ClampedInt {
    static constexpr int Max = std::numeric_limits<int>::max();
    static constexpr int Min = std::numeric_limits<int>::min();

    static constexpr int clamp(std::int64_t v) {
        return static_cast<int>(std::clamp<std::int64_t>(v, Min, Max));
    }
    static constexpr int add(int a, int b) { return clamp(std::int64_t{a} + b); }
    static constexpr int sub(int a, int b) { return clamp(std::int64_t{a} - b); }
    static constexpr int mul(int a, int b) { return clamp(std::int64_t{a} * b); }
};

}  // namespace sl
