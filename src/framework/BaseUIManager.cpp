#include "framework/BaseUIManager.h"

#include "platform/core/SceneObject.h"

void BaseUIManager::LShow() {
    owner().setOwnActive(true);
}

void BaseUIManager::LHide() {
    owner().setOwnActive(false);
}
