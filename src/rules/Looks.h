// The crowd looks the shop sells: a body colour and the colours of the streak a member leaves in
// a jump. The first is the crowd's own and free; the prices rise from what the first levels pay to
// a good many levels of the late game's income (about 1,300 coins a level past level 30, rising).
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace sl::looks {

struct Colour {
    float r, g, b;
};

struct Look {
    std::string_view name;
    int price;
    Colour body;
    Colour trailStart;  // the streak at the member
    Colour trailEnd;    // and where it fades
};

// None of them is the enemies' red or the recruits' grey: the player's crowd always reads as theirs.
inline constexpr std::array<Look, 10> kLooks = {{
    {"CLASSIC", 0, {0.00f, 0.40f, 1.00f}, {0.75f, 0.90f, 1.00f}, {0.30f, 0.60f, 1.00f}},
    {"TEAL", 150, {0.00f, 0.68f, 0.68f}, {0.70f, 1.00f, 0.95f}, {0.00f, 0.60f, 0.60f}},
    {"MINT", 400, {0.25f, 0.85f, 0.45f}, {0.80f, 1.00f, 0.85f}, {0.20f, 0.80f, 0.40f}},
    {"SUNNY", 1000, {1.00f, 0.85f, 0.10f}, {1.00f, 0.97f, 0.70f}, {1.00f, 0.75f, 0.10f}},
    {"VIOLET", 2500, {0.60f, 0.30f, 0.95f}, {0.90f, 0.80f, 1.00f}, {0.55f, 0.25f, 0.95f}},
    {"PINK", 5000, {1.00f, 0.45f, 0.80f}, {1.00f, 0.85f, 0.95f}, {1.00f, 0.40f, 0.75f}},
    {"TANGERINE", 10000, {1.00f, 0.58f, 0.05f}, {1.00f, 0.90f, 0.40f}, {1.00f, 0.50f, 0.00f}},
    {"FOREST", 20000, {0.10f, 0.45f, 0.20f}, {0.60f, 0.90f, 0.50f}, {0.10f, 0.40f, 0.15f}},
    {"SHADOW", 40000, {0.15f, 0.15f, 0.20f}, {0.60f, 0.50f, 0.90f}, {0.10f, 0.05f, 0.25f}},
    {"GOLD", 80000, {0.85f, 0.65f, 0.15f}, {1.00f, 1.00f, 0.60f}, {1.00f, 0.60f, 0.00f}},
}};

inline constexpr int kLookCount = static_cast<int>(kLooks.size());
// Every look bought, as the save keeps it: bit i for look i. The first look is always owned.
inline constexpr int kEveryLook = (1 << kLookCount) - 1;
inline constexpr int kFirstLookOnly = 1;

constexpr bool owns(int owned, int look) {
    return look == 0 || (look > 0 && look < kLookCount && ((owned >> look) & 1) != 0);
}

}  // namespace sl::looks
