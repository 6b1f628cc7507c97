/*
 * Gives access to the run's preference store and checks whole numbers read from it. A key without
 * a rule goes straight to the store; a key with one is read from the raw JSON, so that a wrong
 * type or an out-of-range number can be told apart from a missing key. The store and the set of
 * keys already warned about sit together in the run's state.
 */
#include "framework/DataStore.h"

#include <algorithm>
#include <cstdint>
#include <set>

#include "framework/RunState.h"
#include "framework/StoredValues.h"
#include "platform/core/Quote.h"

namespace sl {

namespace {
SaveStoreBinding& bound() {
    return RunState::active().saveStore;
}

void warnOnce(const std::string& name, const std::string& line) {
    // The insert succeeds once per name, so a key read repeatedly warns once.
    if (bound().warned.insert(name).second) DataStore::Store().warn(line);
}
}  // namespace

Prefs& DataStore::Store() {
    SaveStoreBinding& b = bound();
    if (!b.store) b.store = std::make_shared<Prefs>();
    return *b.store;
}

void DataStore::bind(std::shared_ptr<Prefs> store) {
    SaveStoreBinding& b = bound();
    b.store = std::move(store);
    b.warned.clear();
}

void DataStore::resetWarnings() {
    bound().warned.clear();
}

int DataStore::getInt(const std::string& name, int startValue) {
    const StoredIntRule* rule = StoredValues::ruleFor(name);
    if (!rule) return Store().getInt(name, startValue);
    const nlohmann::json& content = Store().content();
    const auto it = content.find(name);
    if (it == content.end()) return startValue;
    const std::string shown = "saved \"" + name + "\" ";
    if (!it->is_number_integer()) {
        warnOnce(name, shown + "is " + quote(it->dump(), 40) + ", not a whole number; using " +
                           std::to_string(startValue));
        return startValue;
    }
    // Whole numbers of any size are brought into the range, so a huge level number reads as the
    // last one rather than as a fresh start.
    std::int64_t value = 0;
    if (it->is_number_unsigned()) {
        const std::uint64_t u = it->get<std::uint64_t>();
        // A plain cast of a number above INT64_MAX could turn negative and then be raised to the
        // minimum instead of lowered to the maximum.
        value = u > static_cast<std::uint64_t>(INT64_MAX) ? INT64_MAX : static_cast<std::int64_t>(u);
    } else {
        value = it->get<std::int64_t>();
    }
    if (value >= rule->min && value <= rule->max) return static_cast<int>(value);
    // With a range of 1 to 50, a stored 900 reads as 50 and -3 as 1.
    const int nearest = value < rule->min ? rule->min : rule->max;
    warnOnce(name, shown + "is " + it->dump() + ", outside " + std::to_string(rule->min) + " to " +
                       std::to_string(rule->max) + "; using " + std::to_string(nearest));
    return nearest;
}

}  // namespace sl
