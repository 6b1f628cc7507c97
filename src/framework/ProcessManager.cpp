/*
 * Keeps the phases by number and runs one at a time. Each phase registers itself on its first
 * frame, and a switch then finds it by its id. The current phase gets an update every frame until
 * a switch replaces it.
 */
#include "framework/ProcessManager.h"

#include "framework/RunState.h"
#include "platform/core/Log.h"

namespace sl {

std::string enumProcessName(PhaseId id) {
    switch (id) {
        case PhaseId::None:
            return "None";
    }
    return std::to_string(static_cast<int>(id));
}

void BaseProcess::onFirstFrame() {
    if (ProcessManager* manager = ProcessManager::instance()) manager->registerProcess(processID, this);
}

const BaseProcess::CameraFollow& BaseProcess::cameraFollow() {
    return RunState::active().cameraFollow;
}

void BaseProcess::setCameraFollow(CameraFollow follow) {
    RunState::active().cameraFollow = std::move(follow);
}

void BaseProcess::enterProcess(const std::any&) {
    // A copy: the hook may be replaced while it runs.
    const CameraFollow follow = cameraFollow();
    if (cameraFollowTarget && follow) follow(cameraFollowTarget->position());
}

void ProcessManager::onCreate() {
    SingletonManager<ProcessManager>::onCreate();
    currentProcess.reset();
    // Registration is silently ignored until this creates the map.
    processMap.emplace();
}

void ProcessManager::onFrame() {
    if (currentProcess) currentProcess->onUpdate(1);
}

void ProcessManager::addProcess(PhaseId stateId, BaseProcess* process) {
    if (!processMap) return;
    const int key = static_cast<int>(stateId);
    if (processMap->count(key)) {
        Log::debug("process", "processMap have the same key:" + enumProcessName(stateId));
        return;
    }
    processMap->emplace(key, process);
}

bool ProcessManager::setCurrentProcess(PhaseId processId, const std::any& param) {
    // Asking for the phase already running changes nothing: it is neither left nor entered again.
    if (currentProcess && currentProcess->processID == processId) return false;
    BaseProcess* found = nullptr;
    if (processMap)
        if (auto it = processMap->find(static_cast<int>(processId)); it != processMap->end())
            found = it->second.get();
    // Checked before anything is left, so an unregistered id keeps the current phase running.
    if (!found) {
        Log::debug("process", "SetCurrentProcess is null:" + enumProcessName(processId));
        return false;
    }
    BaseProcess& next = *found;
    // The colon is the full-width one (U+FF1A), as the game has always written this line.
    Log::debug("process", "nextProcess\xEF\xBC\x9A" + next.className());
    if (currentProcess) currentProcess->leaveProcess();
    // Set between leaving and entering, so code run by enterProcess already sees the new phase as
    // current, and a switch made from there leaves the new phase, not the old one again.
    currentProcess = &next;
    next.enterProcess(param);
    return true;
}

}  // namespace sl
