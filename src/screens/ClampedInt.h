// Coins, levels and prices are 32-bit: arithmetic on them stops at the ends of the range instead
// of wrapping, so a long-played save never turns a huge price into a negative (affordable) one.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

struct ClampedInt {
    static constexpr int Max = std::numeric_limits<int>::max();
    static constexpr int Min = std::numeric_limits<int>::min();

    static int Clamp(std::int64_t v) { return static_cast<int>(std::clamp<std::int64_t>(v, Min, Max)); }
    static int Add(int a, int b) { return Clamp(std::int64_t{a} + b); }
    static int Sub(int a, int b) { return Clamp(std::int64_t{a} - b); }
    static int Mul(int a, int b) { return Clamp(std::int64_t{a} * b); }
};
