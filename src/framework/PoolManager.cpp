/*
 * Files the configured pools by template name in the active run's state, where the static lookups
 * find them.
 */
#include "framework/PoolManager.h"

#include <stdexcept>

#include "framework/RunState.h"

namespace sl {

PoolManager::PoolsByName& PoolManager::dic() {
    return RunState::active().pools;
}

void PoolManager::onCreate() {
    // Emptied first, because entries left in the map would change the keys given out below.
    dic().clear();
    initialize(pools_);
}

void PoolManager::initialize(const std::vector<std::shared_ptr<Pool>>& records) {
    PoolsByName& dic = PoolManager::dic();
    for (const auto& record : records) {
        const std::string& name = record->objectTemplate().name;
        // A second template of the same name stays reachable under its name and the entry count.
        const std::string key = dic.count(name) ? name + std::to_string(dic.size()) : name;
        // With "enemy" and "arrow" filed, a second "enemy" gets the key "enemy2", though its
        // holder is still named "enemy".
        dic[key] = record;
        record->initialize(owner().createChild(name));
    }
}

Pool& PoolManager::get(const std::string& key) {
    const PoolsByName& pools = dic();
    auto it = pools.find(key);
    if (it == pools.end()) throw std::out_of_range("no pool '" + key + "'");
    return *it->second;
}

void PoolManager::destroyAll() {
    for (auto& [name, pool] : dic()) pool->despawnAll();
}

}  // namespace sl
