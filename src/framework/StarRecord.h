// The best stars of each level, kept in the save: "Stars12" holds level 12's, from 0 to 3. A save
// without the keys (one from before the stars) reads as no stars yet.
#pragma once

#include <string>

namespace sl {

struct StarRecord {
    // "Stars" and the level number.
    static std::string keyFor(int levelNum);
    // Whether `key` is one of the stars' keys: "Stars" and a level number from 1.
    static bool isStarsKey(const std::string& key);
    static int best(int levelNum);
    // Keeps `stars` for the level when they beat its best; returns the best now kept.
    static int keep(int levelNum, int stars);
    // The stars of every level in the save, summed.
    static int total();
};

}  // namespace sl
