#include "presentation/UIFollowMouse.h"

#include "framework/EventCenter.h"
#include "framework/EventCode.h"
#include "framework/FuncManager.h"
#include "framework/UIManager.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/tween/TweenEngine.h"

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
    FuncManager::GetManager<EventCenter>().AddEventListener(EventCode::OnClickScreen, this,
                                                            &UIFollowMouse::OnClick);
    listening_ = true;
}

void UIFollowMouse::onDeactivate() {
    if (!listening_) return;
    listening_ = false;
    // At the end of the run the registry may go first.
    if (!FuncManager::IsInitialized()) return;
    FuncManager::GetManager<EventCenter>().RemoveListener(EventCode::OnClickScreen, this,
                                                          &UIFollowMouse::OnClick);
}

void UIFollowMouse::onFirstFrame() {
    uiRect = owner().find<sl::UIRect>();
    sl::SceneObject* root = scene().findObject(kUIRootName);
    if (!root || !root->find<sl::Canvas>())
        if (UIManager* manager = UIManager::Instance()) root = &manager->owner();
    canvas = root ? root->find<sl::Canvas>() : nullptr;
    if (!canvas) canvas = sl::UIRect::canvasOf(owner());
    _camera = canvas ? canvas->owner().find<sl::Camera>() : nullptr;
    canvasUIRect = canvas ? canvas->owner().find<sl::UIRect>() : nullptr;
    startScale = owner().localScale();
}

void UIFollowMouse::onFrame() {
    if (!isEnable || !canvas) return;
    const sl::Input* input = scene().findService<sl::Input>();
    if (!input) return;
    // Our canvases all draw over the screen in its pixels: the canvas object stands at the screen
    // centre scaled to it, so a pointer pixel is a world point the canvas can take in.
    const glm::vec2 pointer = input->pointerPosition();
    pos = glm::vec2(canvas->owner().inverseTransformPoint(glm::vec3(pointer, 0.0f)));
    if (uiRect) uiRect->setAnchoredPosition(pos);
}

void UIFollowMouse::OnClick() {
    auto& tweens = scene().service<sl::TweenEngine>();
    if (tweens.isTweening(owner())) {
        tweens.killTweensOf(owner());
        owner().setLocalScale(startScale);
    }
    tweens.sequence()
        .append(tweens.scaleTo(owner(), startScale + offest, 0.05f))
        .append(tweens.scaleTo(owner(), startScale, 0.05f));
}
