// The registry of function managers: on creation it files every function manager on its object and
// below it under the manager's class name, so any code can fetch one with getManager<T>().
#pragma once

#include <cstddef>
#include <map>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "framework/RegisteredManager.h"
#include "framework/SingletonManager.h"
#include "platform/core/TypeKey.h"
#include "platform/core/TypeName.h"

namespace sl {

class ManagerRegistry : public SingletonManager<ManagerRegistry> {
  public:
    std::vector<Ref<RegisteredManager>> managers;
    // By class name, the names that duplicates and error messages speak of.
    std::map<std::string, Ref<RegisteredManager>> managerDict;

    void getManagers();
    void saveToDict();

    // The registered manager of class T; std::out_of_range naming the class when there is none.
    template <class T>
    static T& getManager() {
        if (T* manager = findManager<T>()) return *manager;
        return dynamic_cast<T&>(lookup(typeName<T>()));
    }
    static RegisteredManager& lookup(const std::string& className);
    // The registered manager of class T, or null when there is none (or no registry).
    template <class T>
    static T* findManager() {
        ManagerRegistry* registry = instance();
        if (!registry) return nullptr;
        RegisteredManager* manager = registry->filed(typeKey<T>());
        // Filed under its exact class, so a manager found by T's key is a T.
        if constexpr (std::is_base_of_v<RegisteredManager, T>)
            return static_cast<T*>(manager);
        else
            return dynamic_cast<T*>(manager);
    }

  protected:
    void onCreate() override;

  private:
    RegisteredManager* filed(std::size_t key) const {
        return key < byType_.size() ? byType_[key].get() : nullptr;
    }

    // The same managers as managerDict, indexed by typeKey of their class: game code looks managers
    // up every frame, and a name would have to be spelled out and compared at each lookup.
    std::vector<Ref<RegisteredManager>> byType_;
};

}  // namespace sl
