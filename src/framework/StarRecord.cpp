#include "framework/StarRecord.h"

#include <algorithm>
#include <cctype>

#include "framework/DataStore.h"
#include "framework/NameCode.h"
#include "rules/ClampedInt.h"

namespace sl {

std::string StarRecord::keyFor(int levelNum) {
    return NameCode::StarsPrefix + std::to_string(levelNum);
}

bool StarRecord::isStarsKey(const std::string& key) {
    const std::string& prefix = NameCode::StarsPrefix;
    if (key.size() <= prefix.size() || key.compare(0, prefix.size(), prefix) != 0) return false;
    // Digits only, no leading zero: one key per level, spelled one way.
    if (key[prefix.size()] == '0') return false;
    return std::all_of(key.begin() + static_cast<std::ptrdiff_t>(prefix.size()), key.end(),
                       [](unsigned char c) { return std::isdigit(c) != 0; });
}

int StarRecord::best(int levelNum) {
    return DataStore::getInt(keyFor(levelNum), 0);
}

int StarRecord::keep(int levelNum, int stars) {
    const int kept = best(levelNum);
    if (stars <= kept) return kept;
    DataStore::setInt(keyFor(levelNum), stars);
    return stars;
}

int StarRecord::total() {
    int sum = 0;
    // Read through the keys' rule, so a hand-edited 7 counts as the 3 it reads as.
    for (const auto& [key, value] : DataStore::Store().content().items())
        if (isStarsKey(key)) sum = ClampedInt::add(sum, DataStore::getInt(key, 0));
    return sum;
}

}  // namespace sl
