/*
 * Notices when the current level changes, shows a hint for each hazard of the new level that the
 * save does not mark as seen, and puts the hints away after play has started. Polling every frame
 * drives the showing, while the GameStart event drives the dismissal. Which hints are up is read
 * from the active flags of the child objects, not from a list.
 */
#include "screens/HazardHints.h"

#include "flow/LevelManager.h"
#include "framework/DataStore.h"
#include "framework/EventCenter.h"
#include "framework/EventCode.h"
#include "framework/LevelHazards.h"
#include "framework/ManagerRegistry.h"
#include "platform/ui/UIRect.h"
#include "screens/GuideManager.h"
#include "screens/HazardCard.h"

namespace sl {

int HazardHints::shownCount() const {
    int n = 0;
    for (std::size_t i = 0; i < owner().childCount(); ++i) n += owner().child(i).ownActive() ? 1 : 0;
    return n;
}

void HazardHints::onActivate() {
    if (auto* events = ManagerRegistry::findManager<EventCenter>())
        events->addEventListener(EventCode::GameStart, this, &HazardHints::levelStarted);
}

void HazardHints::onDeactivate() {
    if (auto* events = ManagerRegistry::findManager<EventCenter>())
        events->removeListener(EventCode::GameStart, this, &HazardHints::levelStarted);
}

void HazardHints::onFrame() {
    const auto* levels = ManagerRegistry::findManager<LevelManager>();
    SceneObject* level = levels ? levels->currentLevel() : nullptr;
    if (!level || level == offeredFor_.get()) return;
    // Remembered before its hints are offered, so one level object is handled once, even if it has
    // no hazards.
    offeredFor_ = level;
    offerHintsOf(*level);
}

void HazardHints::offerHintsOf(const SceneObject& level) {
    const auto* hazards = level.find<LevelHazards>();
    if (!hazards) return;
    int slot = shownCount();
    for (Hazard hazard : hazards->hazards) {
        const std::string& key = hintNameOf(hazard);
        SceneObject* hint = owner().findChild(key);
        // Seen already, or up already (a restart before the cards went).
        if (!hint || hint->ownActive() || DataStore::getInt(key, 0) != 0) continue;
        // New cards go below those already up: with one showing, slot is 1 and the card sits at
        // -300 - 250 * 1 = -550.
        if (auto* rect = hint->find<UIRect>())
            rect->setAnchoredPosition({0.0f, kFirstCardAt - kCardSpacing * static_cast<float>(slot)});
        ++slot;
        // The guide manager starts its card half a second after it wakes.
        hint->setOwnActive(true);
    }
}

void HazardHints::levelStarted() {
    // A further start during the wait must not launch a second dismissal of the same cards.
    if (dismissing_ || shownCount() == 0) return;
    dismissing_ = true;
    startRoutine(dismissAfterAWhile());
}

Routine HazardHints::dismissAfterAWhile() {
    co_await seconds(kShownIntoPlay);
    for (std::size_t i = 0; i < owner().childCount(); ++i)
        if (SceneObject& hint = owner().child(i); hint.ownActive())
            if (auto* card = hint.find<HazardCard>()) card->shrink();
    // Waiting out the shrink lets it be seen before the hint objects go.
    co_await seconds(HazardCard::kShrinkSeconds);
    for (std::size_t i = 0; i < owner().childCount(); ++i)
        if (SceneObject& hint = owner().child(i); hint.ownActive())
            // Its one step is done: the manager keeps it so in the save and puts the hint away.
            if (auto* guide = hint.find<GuideManager>()) guide->cutGuide(nullptr);
    dismissing_ = false;
}

}  // namespace sl
