#include "world/Swing.h"

#include "platform/core/Scene.h"
#include "platform/tween/TweenEngine.h"

namespace sl {

void Swing::move() {
    // One swing per sequence, the next one built as it ends, so each swing starts where the last
    // one left the arm.
    auto& tweens = scene().service<TweenEngine>();
    Ref<Swing> self(this);
    tweens.sequence()
        .appendWait(interval)
        .append(tweens.rotateTo(owner(), glm::vec3(0.0f), strikeTime, Space::Local, RotationPath::Shortest)
                    .ease(EaseKind::OutElastic))
        .appendWait(interval)
        .append(tweens.rotateTo(owner(), glm::vec3(0.0f, 0.0f, angle), returnTime, Space::Local,
                                RotationPath::Shortest))
        .onComplete([self] {
            if (self) self->move();
        });
}

}  // namespace sl
