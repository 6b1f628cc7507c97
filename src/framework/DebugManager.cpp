#include "framework/DebugManager.h"

#include "framework/DataStore.h"
#include "framework/DevMode.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"

namespace sl {

void DebugManager::onFirstFrame() {
    Log::setEnabled(logEnabled);
}

void DebugManager::onFrame() {
    if (!DevMode::on()) return;
    const auto* input = scene().findService<Input>();
    if (!input || !input->keyPressed(Key::D)) return;
    Log::debug("dev", "DeleteAll:------------------------------------");
    // Values already read stay in memory until the next start.
    DataStore::deleteAll();
}

}  // namespace sl
