#include "screens/TipMessage.h"

#include "framework/TransformTools.h"
#include "platform/core/Scene.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/UIRect.h"

void TipMessage::onCreate() {
    tips_Text = owner().findBelow<sl::TextLabel>();
}

void TipMessage::onFirstFrame() {
    owner().setLocalScale(glm::vec3(0.0f));
}

void TipMessage::SetPosAndText(const glm::vec3& pos, const std::string& text, bool isGUIPos) {
    const glm::vec2 at = isGUIPos ? glm::vec2(pos) : TransformTools::WorldPosToUI(pos);
    if (auto* rect = owner().find<sl::UIRect>()) rect->setAnchoredPosition(at);
    if (tips_Text) tips_Text->setText(text);
}

void TipMessage::Show(const glm::vec3& pos, const std::string& text, bool isGUIPos) {
    SetPosAndText(pos, text, isGUIPos);
    scene().service<sl::TweenEngine>().scaleTo(owner(), 1.0f, 0.35f);
}

void TipMessage::Hide() {
    scene().service<sl::TweenEngine>().scaleTo(owner(), 0.0f, 0.35f);
}
