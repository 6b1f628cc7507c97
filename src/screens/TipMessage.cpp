/*
 * The bubble is shown and hidden by scale alone: it starts at zero, show() places and fills it
 * before growing it to 1, and hide() shrinks it back, leaving text and position as they were.
 */
#include "screens/TipMessage.h"

#include "framework/TransformTools.h"
#include "platform/core/Scene.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/UIRect.h"

namespace sl {

void TipMessage::onCreate() {
    tipsText = owner().findBelow<TextLabel>();
}

void TipMessage::onFirstFrame() {
    owner().setLocalScale(glm::vec3(0.0f));
}

// Leaves the scale alone, so a bubble already showing can be moved or reworded without popping
// again.
void TipMessage::setPosAndText(const glm::vec3& pos, const std::string& text, bool isGUIPos) {
    const glm::vec2 at = isGUIPos ? glm::vec2(pos) : TransformTools::worldPosToUI(pos);
    if (auto* rect = owner().find<UIRect>()) rect->setAnchoredPosition(at);
    if (tipsText) tipsText->setText(text);
}

void TipMessage::show(const glm::vec3& pos, const std::string& text, bool isGUIPos) {
    setPosAndText(pos, text, isGUIPos);
    scene().service<TweenEngine>().scaleTo(owner(), 1.0f, 0.35f);
}

void TipMessage::hide() {
    scene().service<TweenEngine>().scaleTo(owner(), 0.0f, 0.35f);
}

}  // namespace sl
