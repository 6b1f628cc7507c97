/*
 * Collects the managers at and below the owner, then files them in managerDict by class name, the
 * key Lookup searches. GetManagers has to run before SaveToDict, which reads its list.
 */
#include "framework/FuncManager.h"

#include "platform/core/SceneObject.h"

void FuncManager::onCreate() {
    SingletonManager<FuncManager>::onCreate();
    GetManagers();
    SaveToDict();
}

void FuncManager::GetManagers() {
    managers.clear();
    for (BaseFuncManager* m : owner().findAllBelow<BaseFuncManager>(true)) managers.emplace_back(m);
}

// Expects an empty managerDict: a name already filed, even by an earlier call, throws
// std::invalid_argument instead of replacing the entry.
void FuncManager::SaveToDict() {
    for (const auto& m : managers) {
        if (!m) continue;
        const std::string key = m->className();
        if (managerDict.count(key)) throw std::invalid_argument("duplicate manager '" + key + "'");
        managerDict.emplace(key, m);
    }
}

BaseFuncManager& FuncManager::Lookup(const std::string& className) {
    FuncManager* registry = Instance();
    if (!registry) throw std::out_of_range("no manager registry to look up '" + className + "'");
    auto it = registry->managerDict.find(className);
    if (it == registry->managerDict.end() || !it->second)
        throw std::out_of_range("no manager registered as '" + className + "'");
    return *it->second;
}
