#include "screens/FingerTips.h"

#include "framework/Bezier.h"
#include "framework/EventCenter.h"
#include "framework/EventCode.h"
#include "framework/ExtendTools.h"
#include "framework/FuncManager.h"
#include "framework/UIManager.h"
#include "platform/core/Scene.h"
#include "platform/tween/TweenEngine.h"
#include "screens/StartPanel.h"

void FingerTips::onCreate() {
    if (btn) btn->addClickHandler(this, &FingerTips::Btn);
}

void FingerTips::onActivate() {
    // The hint is shown again before every level: its button takes the next start tap.
    if (btn) btn->setInteractable(true);
}

void FingerTips::onFirstFrame() {
    const sl::SceneObject* hint = owner().parent();
    if (hint)
        for (std::size_t i = 0; i < hint->childCount(); ++i)
            if (hint->child(i).name() != "HandMovePath") vector3s.push_back(hint->child(i).localPosition());
    Move();
}

void FingerTips::Move() {
    auto& tweens = scene().service<sl::TweenEngine>();
    // Each loop starts again from p0; a hint with fewer than nine points fails here.
    owner().setLocalPosition(vector3s.at(0));
    path_ = tweens.sequence();
    for (std::size_t c = 0; c < 4; ++c) {
        const auto points =
            Bezier::Bezier2Path(vector3s.at(2 * c), vector3s.at(2 * c + 1), vector3s.at(2 * c + 2));
        path_.append(tweens.pathTo(owner(), points, 0.8f, sl::PathShape::Straight, sl::Space::Local, 10)
                         .ease(sl::EaseKind::Linear));
    }
    path_.loops(-1);
}

void FingerTips::Btn() {
    // One start per showing: a second tap before the hint has gone would start the level again.
    if (btn) btn->setInteractable(false);
    UIManager::GetPanel<StartPanel>().HideAllBtn();
    sl::Ref<FingerTips> self(this);
    startRoutine(ExtendTools::DelayToInvoke(
        [self] {
            FuncManager::GetManager<EventCenter>().EventTrigger(EventCode::GameStart);
            if (self) self->Hide();
        },
        0.1f));
}

void FingerTips::Hide() {
    if (sl::SceneObject* hint = owner().parent()) hint->setOwnActive(false);
}
