#include "screens/FingerTips.h"

#include "framework/AudioManager.h"
#include "framework/Bezier.h"
#include "framework/DelayedActions.h"
#include "framework/EventCenter.h"
#include "framework/EventCode.h"
#include "framework/ManagerRegistry.h"
#include "framework/UIManager.h"
#include "platform/core/Scene.h"
#include "platform/tween/TweenEngine.h"
#include "screens/StartPanel.h"

namespace sl {

void FingerTips::onCreate() {
    if (btn) btn->addClickHandler(this, &FingerTips::tapButton);
}

void FingerTips::onActivate() {
    // The hint is shown again before every level: its button takes the next start tap.
    if (btn) btn->setInteractable(true);
}

void FingerTips::onFirstFrame() {
    const SceneObject* hint = owner().parent();
    if (hint)
        for (std::size_t i = 0; i < hint->childCount(); ++i)
            if (hint->child(i).name() != "HandMovePath") vector3s.push_back(hint->child(i).localPosition());
    move();
}

void FingerTips::move() {
    auto& tweens = scene().service<TweenEngine>();
    // Each loop starts again from p0; a hint with fewer than nine points fails here.
    owner().setLocalPosition(vector3s.at(0));
    path_ = tweens.sequence();
    for (std::size_t c = 0; c < 4; ++c) {
        const auto points =
            Bezier::bezier2Path(vector3s.at(2 * c), vector3s.at(2 * c + 1), vector3s.at(2 * c + 2));
        path_.append(tweens.pathTo(owner(), points, 0.8f, PathShape::Straight, Space::Local, 10)
                         .ease(EaseKind::Linear));
    }
    path_.loops(-1);
}

void FingerTips::tapButton() {
    // One start per showing: a second tap before the hint has gone would start the level again.
    if (btn) btn->setInteractable(false);
    AudioManager::effect(BuiltInClip::Tap);
    UIManager::getPanel<StartPanel>().hideAllBtn();
    Ref<FingerTips> self(this);
    startRoutine(DelayedActions::delayToInvoke(
        [self] {
            ManagerRegistry::getManager<EventCenter>().eventTrigger(EventCode::GameStart);
            if (self) self->hide();
        },
        0.1f));
}

void FingerTips::hide() {
    if (SceneObject* hint = owner().parent()) hint->setOwnActive(false);
}

}  // namespace sl
