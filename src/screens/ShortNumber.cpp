#include "screens/ShortNumber.h"

namespace sl {
namespace {

constexpr std::int64_t kExactBelow = 10000;

std::int64_t divide(std::int64_t value, std::int64_t by, bool up) {
    return value / by + (up && value % by != 0 ? 1 : 0);
}

std::string shorten(std::int64_t value, bool up) {
    if (value < 0) {
        // The most negative value has no positive twin; one less is as short. A negative figure
        // is a debt, never a price: cut towards zero.
        const std::int64_t magnitude = value == INT64_MIN ? INT64_MAX : -value;
        return "-" + shorten(magnitude, false);
    }
    if (value < kExactBelow) return std::to_string(value);
    static const char* const kSuffixes[] = {"K", "M", "B", "T", "Q"};
    std::int64_t unit = 1000;
    for (int suffix = 0;; ++suffix, unit *= 1000) {
        // One decimal while the whole part has fewer than three digits, and only if it is not
        // zero. Rounding up can carry into the next suffix (99 999 → 100K, 999 999 → 1M).
        const std::int64_t tenths = divide(value, unit / 10, up);
        if (tenths < 1000) {
            std::string out = std::to_string(tenths / 10);
            if (tenths % 10 != 0) out += "." + std::to_string(tenths % 10);
            return out + kSuffixes[suffix];
        }
        const std::int64_t whole = divide(value, unit, up);
        if (whole < 1000 || suffix == 4) return std::to_string(whole) + kSuffixes[suffix];
    }
}

}  // namespace

std::string shortNumber(std::int64_t value) {
    return shorten(value, false);
}

std::string shortPrice(std::int64_t value) {
    return shorten(value, true);
}

}  // namespace sl
