#include "content/FinishArrow.h"

#include <glm/geometric.hpp>

#include "flow/GameManager.h"
#include "flow/LevelManager.h"
#include "framework/ManagerRegistry.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "presentation/UIArrow.h"
#include "world/FinishPlatform.h"

namespace sl {

void FinishArrow::onFirstFrame() {
    arrow_ = owner().find<UIArrow>();
}

bool FinishArrow::onScreen(const glm::vec3& world) const {
    const Camera* main = Camera::main(scene());
    if (!main) return true;
    const SceneObject& eye = main->owner();
    if (glm::dot(eye.forward(), world - eye.position()) <= 0) return false;
    const glm::vec3 p = main->worldToScreenPoint(world);
    const glm::vec2 size = main->screenSize();
    return p.x >= 0 && p.x <= size.x && p.y >= 0 && p.y <= size.y;
}

void FinishArrow::onFrame() {
    if (!arrow_ || owner().childCount() == 0) return;
    SceneObject& look = owner().child(0);
    const auto* levels = ManagerRegistry::findManager<LevelManager>();
    const auto* game = ManagerRegistry::findManager<GameManager>();
    SceneObject* level = levels ? levels->currentLevel() : nullptr;
    // Looked for once a level: a search walks every object of the level, thousands with a big
    // crowd, and this runs every frame.
    if (searchedLevel_.get() != level || !finish_) {
        searchedLevel_ = level;
        finish_ = level ? level->findBelow<FinishPlatform>() : nullptr;
    }
    FinishPlatform* finish = finish_ && finish_->owner().active() ? finish_.get() : nullptr;
    const bool playing = game && game->state() == GameState::Gaming;
    if (!finish || !finish->crowdRoot() || !playing) {
        look.setOwnActive(false);
        return;
    }
    if (aimedAt_.get() != &finish->owner()) {
        aimedAt_ = &finish->owner();
        arrow_->init(finish->owner());
        // The border it sticks to lies inside the screen, so the whole arrow shows and the top bar
        // stays clear.
        for (glm::vec3& corner : arrow_->points) {
            corner.x -= corner.x < 0 ? -sideMargin : sideMargin;
            corner.y -= corner.y < 0 ? -sideMargin : topMargin;
        }
    }
    arrow_->player = finish->crowdRoot();
    look.setOwnActive(!onScreen(finish->owner().position()));
}

}  // namespace sl
