#include "presentation/UIFollowMouse.h"

#include "framework/EventCenter.h"
#include "framework/EventCode.h"
#include "framework/ManagerRegistry.h"
#include "framework/UIManager.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/tween/TweenEngine.h"

namespace sl {

namespace {

// The UI root as the scene author names it; a scene that names it otherwise is found through the
// UI manager.
constexpr const char* kUIRootName = "ScreenUIManager";

}  // namespace

void UIFollowMouse::onActivate() {
    if (!isEnable) {
        owner().setOwnActive(false);
        return;
    }
    ManagerRegistry::getManager<EventCenter>().addEventListener(EventCode::OnClickScreen, this,
                                                                &UIFollowMouse::onClick);
    listening_ = true;
}

void UIFollowMouse::onDeactivate() {
    if (!listening_) return;
    listening_ = false;
    // At the end of the run the registry may go first.
    if (!ManagerRegistry::isInitialized()) return;
    ManagerRegistry::getManager<EventCenter>().removeListener(EventCode::OnClickScreen, this,
                                                              &UIFollowMouse::onClick);
}

void UIFollowMouse::onFirstFrame() {
    uiRect = owner().find<UIRect>();
    SceneObject* root = scene().findObject(kUIRootName);
    if (!root || !root->find<Canvas>())
        if (UIManager* manager = UIManager::instance()) root = &manager->owner();
    canvas = root ? root->find<Canvas>() : nullptr;
    if (!canvas) canvas = UIRect::canvasOf(owner());
    _camera = canvas ? canvas->owner().find<Camera>() : nullptr;
    canvasUIRect = canvas ? canvas->owner().find<UIRect>() : nullptr;
    startScale = owner().localScale();
}

void UIFollowMouse::onFrame() {
    if (!isEnable || !canvas) return;
    const Input* input = scene().findService<Input>();
    if (!input) return;
    // Our canvases all draw over the screen in its pixels: the canvas object stands at the screen
    // centre scaled to it, so a pointer pixel is a world point the canvas can take in.
    const glm::vec2 pointer = input->pointerPosition();
    pos = glm::vec2(canvas->owner().inverseTransformPoint(glm::vec3(pointer, 0.0f)));
    if (uiRect) uiRect->setAnchoredPosition(pos);
}

void UIFollowMouse::onClick() {
    auto& tweens = scene().service<TweenEngine>();
    if (tweens.isTweening(owner())) {
        tweens.killTweensOf(owner());
        owner().setLocalScale(startScale);
    }
    tweens.sequence()
        .append(tweens.scaleTo(owner(), startScale + offest, 0.05f))
        .append(tweens.scaleTo(owner(), startScale, 0.05f));
}

}  // namespace sl
