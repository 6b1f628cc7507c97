/*
 * Holds the spellings that level files and messages use for eases, door operations, occupants and
 * obstacle kinds. The ease listing and the ease check read one table, so they cannot disagree.
 */
#include "levels/LevelDefinition.h"

#include <algorithm>
#include <array>

namespace sl {

namespace {

// The tween engine's eases under the camelCase names level files use.
constexpr std::array<std::string_view, 28> kEaseNames = {
    "linear",    "inQuad",    "outQuad",    "inOutQuad",    "inCubic",   "outCubic",  "inOutCubic",
    "inQuart",   "outQuart",  "inOutQuart", "inSine",       "outSine",   "inOutSine", "inExpo",
    "outExpo",   "inOutExpo", "inCirc",     "outCirc",      "inOutCirc", "inBack",    "outBack",
    "inOutBack", "inElastic", "outElastic", "inOutElastic", "inBounce",  "outBounce", "inOutBounce",
};

}  // namespace

std::span<const std::string_view> easeNames() {
    // The table has static storage, so the returned span stays valid for the whole run.
    return kEaseNames;
}

bool isEaseName(std::string_view name) {
    // The match is exact and case-sensitive: "inQuad" passes, "inquad" does not.
    return std::find(kEaseNames.begin(), kEaseNames.end(), name) != kEaseNames.end();
}

std::string_view doorOpSign(DoorOp op) {
    switch (op) {
        case DoorOp::Add:
            return "+";
        case DoorOp::Subtract:
            return "-";
        case DoorOp::Multiply:
            return "x";
        case DoorOp::Divide:
            return "/";
    }
    // Reached only by a value outside the four enumerators, such as one cast from 4.
    return "?";
}

std::string_view occupantName(Occupant occupant) {
    switch (occupant) {
        case Occupant::None:
            return "none";
        case Occupant::Enemies:
            return "enemies";
        case Occupant::Archers:
            return "archers";
        case Occupant::Recruits:
            return "recruits";
    }
    return "none";
}

std::string_view obstacleKindName(ObstacleKind kind) {
    // Any kind other than Swing is named "lift", so a new kind needs its own case here.
    return kind == ObstacleKind::Swing ? "swing" : "lift";
}

}  // namespace sl
