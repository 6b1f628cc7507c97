#include "world/Swing.h"

#include "framework/EventCenter.h"
#include "framework/EventCode.h"
#include "framework/ManagerRegistry.h"
#include "platform/core/Scene.h"
#include "platform/tween/TweenEngine.h"

namespace sl {

void Swing::onActivate() {
    ManagerRegistry::getManager<EventCenter>().addEventListener(EventCode::GameStart, this, &Swing::move);
}

void Swing::onDeactivate() {
    ManagerRegistry::getManager<EventCenter>().removeListener(EventCode::GameStart, this, &Swing::move);
}

void Swing::move() {
    // One swing per sequence, the next one built as it ends, so each swing starts where the last
    // one left the arm.
    auto& tweens = scene().service<TweenEngine>();
    Ref<Swing> self(this);
    tweens.sequence()
        .appendWait(interval)
        .append(tweens.rotateTo(owner(), glm::vec3(0.0f), 1.5f, Space::Local, RotationPath::Shortest)
                    .ease(EaseKind::OutElastic))
        .appendWait(interval)
        .append(tweens.rotateTo(owner(), glm::vec3(0.0f, 0.0f, 90.0f), 3.0f, Space::Local,
                                RotationPath::Shortest))
        .onComplete([self] {
            if (self) self->move();
        });
}

}  // namespace sl
