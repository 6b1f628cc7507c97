#include "presentation/MainCameraController.h"

#include <glm/geometric.hpp>
#include <stdexcept>

#include "framework/BaseProcess.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/tween/TweenEngine.h"

namespace sl {

namespace {

constexpr float kHold = 0.5f;
constexpr float kOrthographicSizeAfterPan = 5.0f;

}  // namespace

void MainCameraController::onCreate() {
    SingletonManager::onCreate();
    // The phase framework sits below this folder and cannot name us: it calls through this hook.
    // The hook asks for the registered instance each time, so a replaced controller never
    // receives a pan.
    BaseProcess::setCameraFollow([](const glm::vec3& point) {
        if (MainCameraController* controller = instance()) controller->follow(point);
    });
}

void MainCameraController::onDestroy() {
    if (!instance() || instance() == this) BaseProcess::setCameraFollow(nullptr);
}

void MainCameraController::onFirstFrame() {
    if (cameraRig) cameraRig->nearClip = nearClipPlane;
}

bool MainCameraController::panning() const {
    return out_.alive() || back_.alive();
}

SceneObject& MainCameraController::playerObject() const {
    if (player) return *player;
    if (cameraRig && cameraRig->follow) return *cameraRig->follow;
    throw std::logic_error("MainCameraController: no player and no rig target to pan from");
}

void MainCameraController::follow(const glm::vec3& point) {
    const glm::vec3 playerPos = playerObject().position();
    if (speed > 0) {
        costTime = glm::distance(playerPos, point) / speed;
    } else {
        // An endless pan would keep the rig off for good; jump there and back instead.
        Log::warn("camera", "MainCameraController.speed must be positive; panning at once");
        costTime = 0;
    }

    // A new pan during one under way replaces it, measured from where the first one began: the
    // old return would otherwise hand the camera back to the rig in the middle of the new pan.
    if (panning()) {
        out_.kill();
        back_.kill();
    } else {
        home_ = owner().position();
    }
    if (cameraRig) cameraRig->setEnabled(false);

    auto& tweens = scene().service<TweenEngine>();
    Ref<MainCameraController> self(this);
    out_ = tweens.sequence();
    out_.append(tweens.moveTo(owner(), home_ + point - playerPos, costTime).ease(EaseKind::Linear))
        .appendWait(kHold)
        .appendCall([self, point] {
            if (self) self->followPlay(point);
        });
}

void MainCameraController::followPlay(const glm::vec3& point) {
    const glm::vec3 playerPos = playerObject().position();
    const glm::vec3 cameraPos = owner().position();
    auto& tweens = scene().service<TweenEngine>();
    Ref<MainCameraController> self(this);
    back_ = tweens.moveTo(owner(), cameraPos - (point - playerPos), costTime)
                .ease(EaseKind::Linear)
                .onComplete([self] {
                    if (!self || !self->cameraRig) return;
                    self->cameraRig->orthographicSize = kOrthographicSizeAfterPan;
                    self->cameraRig->setEnabled(true);
                });
}

}  // namespace sl
