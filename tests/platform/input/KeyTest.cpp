/*
 * Checks the lookup between keys and their names in both directions, including that a name
 * matching no key gives an empty optional.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string_view>

#include "platform/input/Key.h"

using namespace sl;

TEST(Key, NamesRoundTripAndLookupIgnoresCase) {
    // Relies on the key values running from 0 to kKeyCount - 1 without gaps.
    for (std::size_t i = 0; i < kKeyCount; ++i) {
        const Key key = static_cast<Key>(i);
        EXPECT_EQ(keyFromName(keyName(key)), key) << keyName(key);
    }
    const struct {
        std::string_view name;
        std::optional<Key> key;
    } cases[] = {
        {"A", Key::A},           {"z", Key::Z},
        {"Escape", Key::Escape}, {"SPACE", Key::Space},
        {"", std::nullopt},      {"AA", std::nullopt},
        {"Esc", std::nullopt},   {"F1", std::nullopt},
        {"1", std::nullopt},     {"Space ", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(keyFromName(c.name), c.key) << "'" << c.name << "'";
    EXPECT_EQ(keyName(Key::M), "M");
}
