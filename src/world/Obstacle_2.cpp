#include "world/Obstacle_2.h"

#include "framework/EventCenter.h"
#include "framework/EventCode.h"
#include "framework/FuncManager.h"
#include "platform/core/Scene.h"
#include "platform/tween/TweenEngine.h"

void Obstacle_2::onActivate() {
    FuncManager::GetManager<EventCenter>().AddEventListener(EventCode::GameStart, this, &Obstacle_2::Move);
}

void Obstacle_2::onDeactivate() {
    FuncManager::GetManager<EventCenter>().RemoveListener(EventCode::GameStart, this, &Obstacle_2::Move);
}

void Obstacle_2::Move() {
    // One swing per sequence, the next one built as it ends, so each swing starts where the last
    // one left the arm.
    auto& tweens = scene().service<sl::TweenEngine>();
    sl::Ref<Obstacle_2> self(this);
    tweens.sequence()
        .appendWait(interval)
        .append(tweens.rotateTo(owner(), glm::vec3(0.0f), 1.5f, sl::Space::Local, sl::RotationPath::Shortest)
                    .ease(sl::EaseKind::OutElastic))
        .appendWait(interval)
        .append(tweens.rotateTo(owner(), glm::vec3(0.0f, 0.0f, 90.0f), 3.0f, sl::Space::Local,
                                sl::RotationPath::Shortest))
        .onComplete([self] {
            if (self) self->Move();
        });
}
