#include "framework/DebugManager.h"

#include "framework/DataStore.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"

void DebugManager::onFirstFrame() {
    sl::Log::setEnabled(logEnabled);
}

void DebugManager::onFrame() {
    if (!devKeys) return;
    const auto* input = scene().findService<sl::Input>();
    if (!input || !input->keyPressed(sl::Key::D)) return;
    sl::Log::debug("DeleteAll:------------------------------------");
    // Values already read stay in memory until the next start.
    DataStore::DeleteAll();
}
