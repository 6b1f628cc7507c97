#include "world/Obstacle_1.h"

#include "framework/EventCenter.h"
#include "framework/EventCode.h"
#include "framework/FuncManager.h"
#include "platform/core/Scene.h"
#include "platform/tween/TweenEngine.h"

void Obstacle_1::onActivate() {
    FuncManager::GetManager<EventCenter>().AddEventListener(EventCode::GameStart, this, &Obstacle_1::Move);
}

void Obstacle_1::onDeactivate() {
    FuncManager::GetManager<EventCenter>().RemoveListener(EventCode::GameStart, this, &Obstacle_1::Move);
}

void Obstacle_1::Move() {
    // One cycle per sequence, the next one built as it ends: each cycle starts from the top of the
    // last, so the lift never snaps back to where it was authored.
    auto& tweens = scene().service<sl::TweenEngine>();
    sl::Ref<Obstacle_1> self(this);
    tweens.sequence()
        .appendWait(interval)
        .append(tweens.moveAxisTo(owner(), sl::Axis::Y, 0.7f, 2.0f))
        .appendWait(interval)
        .append(tweens.moveAxisTo(owner(), sl::Axis::Y, 2.8f, 2.0f))
        .onComplete([self] {
            if (self) self->Move();
        });
}
