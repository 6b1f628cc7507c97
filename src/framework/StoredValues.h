// What each stored whole number may be. The save is outside input (hand-edited, from another build,
// damaged): every known key is read through its rule, so the game never runs on a value it cannot
// hold, such as a sound switch of 2 or a starting crowd of a hundred thousand.
#pragma once

#include <limits>
#include <string>

namespace sl {

struct StoredIntRule {
    int min;
    int max;
};

struct StoredValues {
    // The level number stops here: a won level adds one, and the number never wraps.
    static constexpr int kMaxLevelNum = 1'000'000'000;

    // The rule of a stored key, or null for keys without one (a tutorial's name: any number reads
    // as finished or not).
    static const StoredIntRule* ruleFor(const std::string& key);
};

}  // namespace sl
