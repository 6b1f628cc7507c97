// The registry of function managers: on creation it files every function manager on its object and
// below it under the manager's class name, so any code can fetch one with GetManager<T>().
#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/BaseFuncManager.h"
#include "framework/SingletonManager.h"
#include "platform/core/TypeName.h"

class FuncManager : public SingletonManager<FuncManager> {
  public:
    std::vector<sl::Ref<BaseFuncManager>> managers;
    std::map<std::string, sl::Ref<BaseFuncManager>> managerDict;

    void GetManagers();
    void SaveToDict();

    // The registered manager of class T; std::out_of_range naming the class when there is none.
    template <class T>
    static T& GetManager() {
        return dynamic_cast<T&>(Lookup(sl::typeName<T>()));
    }
    static BaseFuncManager& Lookup(const std::string& className);

  protected:
    void onCreate() override;
};
