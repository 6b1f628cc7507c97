#include "screens/ShortNumber.h"

namespace sl {

std::string shortNumber(std::int64_t value) {
    if (value < 0) {
        // The most negative value has no positive twin; one less is as short.
        const std::int64_t magnitude = value == INT64_MIN ? INT64_MAX : -value;
        return "-" + shortNumber(magnitude);
    }
    if (value < 1000) return std::to_string(value);
    static const char* const kSuffixes[] = {"K", "M", "B", "T", "Q"};
    std::int64_t unit = 1000;
    int suffix = 0;
    while (suffix < 4 && value / unit >= 1000) {
        unit *= 1000;
        ++suffix;
    }
    const std::int64_t whole = value / unit;
    std::string out = std::to_string(whole);
    // One decimal while the whole part has fewer than three digits, and only if it is not zero.
    if (whole < 100) {
        const std::int64_t tenth = (value % unit) / (unit / 10);
        if (tenth != 0) out += "." + std::to_string(tenth);
    }
    return out + kSuffixes[suffix];
}

}  // namespace sl
