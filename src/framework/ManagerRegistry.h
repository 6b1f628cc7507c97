// The registry of function managers: on creation it files every function manager on its object and
// below it under the manager's class name, so any code can fetch one with getManager<T>().
#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/RegisteredManager.h"
#include "framework/SingletonManager.h"
#include "platform/core/TypeName.h"

namespace sl {

class ManagerRegistry : public SingletonManager<ManagerRegistry> {
  public:
    std::vector<Ref<RegisteredManager>> managers;
    std::map<std::string, Ref<RegisteredManager>> managerDict;

    void getManagers();
    void saveToDict();

    // The registered manager of class T; std::out_of_range naming the class when there is none.
    template <class T>
    static T& getManager() {
        return dynamic_cast<T&>(lookup(typeName<T>()));
    }
    static RegisteredManager& lookup(const std::string& className);
    // The registered manager of class T, or null when there is none (or no registry).
    template <class T>
    static T* findManager() {
        ManagerRegistry* registry = instance();
        if (!registry) return nullptr;
        auto it = registry->managerDict.find(typeName<T>());
        return it == registry->managerDict.end() ? nullptr : dynamic_cast<T*>(it->second.get());
    }

  protected:
    void onCreate() override;
};

}  // namespace sl
