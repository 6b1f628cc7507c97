#include "content/IntroFlight.h"

#include <algorithm>

#include "flow/GameManager.h"
#include "flow/LevelManager.h"
#include "framework/ManagerRegistry.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/VirtualCamera.h"
#include "platform/tween/Ease.h"
#include "world/FinishPlatform.h"

namespace sl {

namespace {
// The follow target's height over what it follows (the crowd's camera marker stands so high).
constexpr float kTargetHeight = 3;
}  // namespace

float IntroFlight::progress() const {
    if (!flying_) return 1;
    const float t = static_cast<float>(scene().clock().time() - startedAt_) - hold;
    return std::clamp(t / std::max(flight, 1e-3f), 0.0f, 1.0f);
}

void IntroFlight::onLateFrame() {
    auto* levels = ManagerRegistry::findManager<LevelManager>();
    auto* game = ManagerRegistry::findManager<GameManager>();
    if (!levels || !game) return;
    SceneObject* level = levels->currentLevel();
    if (level && level != level_.get()) {
        level_ = level;
        // A new level number is a level the player has not seen yet; a restart keeps its number.
        if (levels->levelNum() != levelNumber_) {
            levelNumber_ = levels->levelNum();
            rig_ = game->followCamera;
            start(*level);
        }
    }
    if (!flying_) return;
    const Input* input = scene().findService<Input>();
    if ((input && input->pointerPressed()) || progress() >= 1 || !crowdMarker_) return land();
    const glm::vec3 to = crowdMarker_->position();
    place(glm::mix(from_, to, ease(EaseKind::InOutQuad, progress())));
}

void IntroFlight::start(SceneObject& level) {
    const FinishPlatform* finish = level.findBelow<FinishPlatform>();
    crowdMarker_ = rig_ ? rig_->follow : Ref<SceneObject>();
    if (!finish || !rig_ || !crowdMarker_) return;
    const glm::vec3 end = finish->owner().position();
    from_ = {end.x, kTargetHeight, end.z};
    startedAt_ = scene().clock().time();
    flying_ = true;
    rig_->setEnabled(false);
    place(from_);
}

void IntroFlight::land() {
    flying_ = false;
    // Enabled again, the rig takes the camera at once, where the flight has brought it.
    if (rig_) rig_->setEnabled(true);
}

void IntroFlight::place(const glm::vec3& target) {
    Camera* camera = Camera::main(scene());
    if (!camera || !rig_) return;
    camera->owner().setPosition(target + rig_->followOffset * rig_->distanceScale + rig_->framingShift);
    camera->owner().setRotation(rig_->owner().rotation());
    camera->lens = rig_->lens();
}

}  // namespace sl
