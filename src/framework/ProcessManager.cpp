#include "framework/ProcessManager.h"

#include "platform/core/Log.h"

std::string enumProcessName(EnumProcess id) {
    switch (id) {
        case EnumProcess::None:
            return "None";
    }
    return std::to_string(static_cast<int>(id));
}

void BaseProcess::onFirstFrame() {
    if (ProcessManager* manager = ProcessManager::Instance()) manager->RegisterProcess(processID, this);
}

void BaseProcess::EnterProcess(const std::any&) {
    if (cameraFollowTarget && cameraFollow) cameraFollow(cameraFollowTarget->position());
}

void ProcessManager::onCreate() {
    SingletonManager<ProcessManager>::onCreate();
    currentProcess.reset();
    processMap.emplace();
}

void ProcessManager::onFrame() {
    if (currentProcess) currentProcess->OnUpdate(1);
}

void ProcessManager::Register(EnumProcess stateId, BaseProcess* process) {
    if (!processMap) return;
    const int key = static_cast<int>(stateId);
    if (processMap->count(key)) {
        sl::Log::debug("processMap have the same key:" + enumProcessName(stateId));
        return;
    }
    processMap->emplace(key, process);
}

bool ProcessManager::SetCurrentProcess(EnumProcess processId, const std::any& param) {
    if (currentProcess && currentProcess->processID == processId) return false;
    BaseProcess* found = nullptr;
    if (processMap)
        if (auto it = processMap->find(static_cast<int>(processId)); it != processMap->end())
            found = it->second.get();
    if (!found) {
        sl::Log::debug("SetCurrentProcess is null:" + enumProcessName(processId));
        return false;
    }
    BaseProcess& next = *found;
    sl::Log::debug("nextProcess\xEF\xBC\x9A" + next.className());
    if (currentProcess) currentProcess->LeaveProcess();
    currentProcess = &next;
    next.EnterProcess(param);
    return true;
}
