/*
 * Collects the managers under the registry's object, then files each under its class name and its
 * type key, so creation has to collect before it files.
 */
#include "framework/ManagerRegistry.h"

#include <typeinfo>

#include "platform/core/SceneObject.h"

namespace sl {

void ManagerRegistry::onCreate() {
    SingletonManager<ManagerRegistry>::onCreate();
    getManagers();
    saveToDict();
}

void ManagerRegistry::getManagers() {
    managers.clear();
    for (RegisteredManager* m : owner().findAllBelow<RegisteredManager>(true)) managers.emplace_back(m);
}

void ManagerRegistry::saveToDict() {
    for (const auto& m : managers) {
        if (!m) continue;
        const std::string key = m->className();
        if (managerDict.count(key)) throw std::invalid_argument("duplicate manager '" + key + "'");
        managerDict.emplace(key, m);
        // The key comes from the object's runtime class, not from the base type the list holds.
        // The table grows just far enough: key 5 in a table of 3 makes it 6 long, and the slots
        // between stay null, which reads as not registered.
        const std::size_t type = typeKey(typeid(*m));
        if (type >= byType_.size()) byType_.resize(type + 1);
        byType_[type] = m;
    }
}

RegisteredManager& ManagerRegistry::lookup(const std::string& className) {
    ManagerRegistry* registry = instance();
    if (!registry) throw std::out_of_range("no manager registry to look up '" + className + "'");
    auto it = registry->managerDict.find(className);
    if (it == registry->managerDict.end() || !it->second)
        throw std::out_of_range("no manager registered as '" + className + "'");
    return *it->second;
}

}  // namespace sl
