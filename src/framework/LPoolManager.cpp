#include "framework/LPoolManager.h"

#include <stdexcept>

void LPoolManager::onCreate() {
    dic.clear();
    Initialize(pools);
}

void LPoolManager::Initialize(const std::vector<std::shared_ptr<Pool>>& records) {
    for (const auto& record : records) {
        const std::string& name = record->Template().name;
        // A second template of the same name stays reachable under its name and the entry count.
        const std::string key = dic.count(name) ? name + std::to_string(dic.size()) : name;
        dic[key] = record;
        record->Initialize(owner().createChild(name));
    }
}

Pool& LPoolManager::Get(const std::string& key) {
    auto it = dic.find(key);
    if (it == dic.end()) throw std::out_of_range("no pool '" + key + "'");
    return *it->second;
}

void LPoolManager::DestroyAll() {
    for (auto& [name, pool] : dic) pool->DesAll();
}
