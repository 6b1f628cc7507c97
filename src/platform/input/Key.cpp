/*
 * Maps keys to names and back through one table indexed by the key's numeric value; the way back
 * is a linear search.
 */
#include "platform/input/Key.h"

#include <array>

namespace sl {

namespace {

// The order must match the Key enum, because the value is the index: Key::Escape follows 26
// letters and so reads entry 26.
constexpr std::array<std::string_view, kKeyCount> kNames = {
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",      "N",
    "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z", "Escape", "Space",
};

char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool sameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i])) return false;
    return true;
}

}  // namespace

std::string_view keyName(Key key) {
    const auto index = static_cast<std::size_t>(key);
    // A value cast from outside the enum gives "?" instead of an access past the table.
    return index < kNames.size() ? kNames[index] : std::string_view("?");
}

std::optional<Key> keyFromName(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (sameIgnoringCase(name, kNames[i])) return static_cast<Key>(i);
    return std::nullopt;
}

}  // namespace sl
