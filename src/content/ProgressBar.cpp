/*
 * Polls the current level after each frame's updates instead of being told of changes. A different
 * level object resets the bar and lays its ticks; otherwise only the fill moves.
 */
#include "content/ProgressBar.h"

#include <algorithm>

#include "content/LevelProgress.h"
#include "flow/LevelManager.h"
#include "framework/ManagerRegistry.h"
#include "platform/core/Scene.h"
#include "platform/ui/UIRect.h"

namespace sl {

void ProgressBar::onLateFrame() {
    const auto* levels = ManagerRegistry::findManager<LevelManager>();
    SceneObject* level = levels ? levels->currentLevel() : nullptr;
    const LevelProgress* progress = level ? level->find<LevelProgress>() : nullptr;
    if (level != level_.get()) {
        // A new level, or the same one again: the bar starts empty.
        level_ = level;
        shown_ = 0;
        layTicks(progress ? progress->length() : 0);
    }
    const float wanted = progress ? progress->fraction() : 0.0f;
    const float step = glideSpeed * scene().clock().delta();
    // Glides upwards only; a lower share is taken at once. At speed 1.5, a frame of 0.02 seconds
    // adds at most 0.03.
    shown_ = wanted > shown_ ? std::min(wanted, shown_ + step) : wanted;
    if (fill) fill->setFillAmount(shown_);
}

void ProgressBar::layTicks(int rows) {
    if (!ticks) return;
    // Hides leftovers from a longer level first. Four rows then show ticks at 0.25, 0.5 and 0.75;
    // boundaries beyond the available tick objects go unmarked.
    for (std::size_t i = 0; i < ticks->childCount(); ++i) ticks->child(i).setOwnActive(false);
    // A tick between two rows; the bar's ends need none.
    for (int i = 1; i < rows; ++i) {
        const std::size_t index = static_cast<std::size_t>(i - 1);
        if (index >= ticks->childCount()) break;
        SceneObject& tick = ticks->child(index);
        if (auto* rect = tick.find<UIRect>()) {
            const float x = static_cast<float>(i) / static_cast<float>(rows);
            rect->setAnchors({x, 0.0f}, {x, 1.0f});
        }
        tick.setOwnActive(true);
    }
}

}  // namespace sl
