/*
 * Walks the steps found below this object in the order the search returns them, with one current
 * at a time. The first starts on a 0.5 s delay after the first frame; later ones start from
 * cutGuide once the current step reports its task done. Finishing the last step, or a win, stores
 * the flag that onActivate reads.
 */
#include "screens/GuideManager.h"

#include "framework/DataStore.h"
#include "framework/DelayedActions.h"
#include "framework/UIManager.h"
#include "platform/core/Scene.h"
#include "screens/GuidePanel.h"

namespace sl {

void GuideManager::onActivate() {
    // A finished tutorial never runs again.
    if (DataStore::getInt(owner().name(), 0) != 0) owner().setOwnActive(false);
}

void GuideManager::onFirstFrame() {
    guides.clear();
    for (Guide* guide : owner().findAllBelow<Guide>()) guides.emplace_back(guide);
    startGuide();
}

void GuideManager::startGuide() {
    index = 0;
    // At least one step must exist: at(0) throws on an empty list.
    currentGuide = guides.at(0);
    Ref<GuideManager> self(this);
    // The step is read when the delay ends, so a manager gone by then starts nothing.
    DelayedActions::tweenForDelay(scene(), 0.5f, 1, [self] {
        if (self && self->currentGuide) self->currentGuide->startTask(nullptr);
    });
}

void GuideManager::complete() {
    DataStore::setInt(owner().name(), 1);
    owner().setOwnActive(false);
}

void GuideManager::cutGuide(Tracked* targetObj) {
    ++index;
    const bool done = currentGuide->completedTask(targetObj);
    if (index > static_cast<int>(guides.size()) - 1) {
        if (done) complete();
        return;
    }
    if (!done) return;
    nextGuide = guides.at(static_cast<std::size_t>(index));
    nextGuide->startTask(targetObj);
    currentGuide = nextGuide;
}

void GuideManager::hideTotalGuide(bool isWin) {
    if (isWin) complete();
    UIManager::getPanel<GuidePanel>().hideAllGuide();
}

}  // namespace sl
