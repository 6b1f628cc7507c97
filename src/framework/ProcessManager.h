// Switches the current game phase: leave on the old one, enter on the new one.
#pragma once

#include <any>
#include <map>
#include <optional>

#include "framework/BaseProcess.h"
#include "framework/SingletonManager.h"

namespace sl {

class ProcessManager : public SingletonManager<ProcessManager> {
  public:
    std::optional<std::map<int, Ref<BaseProcess>>> processMap;
    Ref<BaseProcess> currentProcess;

    template <class T>
    void registerProcess(PhaseId stateId, T* t) {
        addProcess(stateId, t);
    }
    bool setCurrentProcess(PhaseId processId, const std::any& param = {});

  protected:
    void onCreate() override;
    void onFrame() override;

  private:
    void addProcess(PhaseId stateId, BaseProcess* process);
};

}  // namespace sl
