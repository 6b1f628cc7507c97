// Switches the current game phase: leave on the old one, enter on the new one.
#pragma once

#include <any>
#include <map>
#include <optional>

#include "framework/BaseProcess.h"
#include "framework/SingletonManager.h"

class ProcessManager : public SingletonManager<ProcessManager> {
  public:
    std::optional<std::map<int, sl::Ref<BaseProcess>>> processMap;
    sl::Ref<BaseProcess> currentProcess;

    template <class T>
    void RegisterProcess(EnumProcess stateId, T* t) {
        Register(stateId, t);
    }
    bool SetCurrentProcess(EnumProcess processId, const std::any& param = {});

  protected:
    void onCreate() override;
    void onFrame() override;

  private:
    void Register(EnumProcess stateId, BaseProcess* process);
};
