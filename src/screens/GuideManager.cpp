#include "screens/GuideManager.h"

#include "framework/DataStore.h"
#include "framework/ExtendTools.h"
#include "framework/UIManager.h"
#include "platform/core/Scene.h"
#include "screens/GuidePanel.h"

void GuideManager::onActivate() {
    // A finished tutorial never runs again.
    if (DataStore::GetInt(owner().name(), 0) != 0) owner().setOwnActive(false);
}

void GuideManager::onFirstFrame() {
    guides.clear();
    for (Guide* guide : owner().findAllBelow<Guide>()) guides.emplace_back(guide);
    StartGuide();
}

void GuideManager::StartGuide() {
    index = 0;
    currentGuide = guides.at(0);
    sl::Ref<GuideManager> self(this);
    ExtendTools::TweenForDelay(scene(), 0.5f, 1, [self] {
        if (self && self->currentGuide) self->currentGuide->StartTask(nullptr);
    });
}

void GuideManager::Complete() {
    DataStore::SetInt(owner().name(), 1);
    owner().setOwnActive(false);
}

void GuideManager::CutGuide(sl::Tracked* targetObj) {
    ++index;
    const bool done = currentGuide->CompletedTask(targetObj);
    if (index > static_cast<int>(guides.size()) - 1) {
        if (done) Complete();
        return;
    }
    if (!done) return;
    nextGuide = guides.at(static_cast<std::size_t>(index));
    nextGuide->StartTask(targetObj);
    currentGuide = nextGuide;
}

void GuideManager::HideTotalGuide(bool isWin) {
    if (isWin) Complete();
    UIManager::GetPanel<GuidePanel>().HideAllGuide();
}
