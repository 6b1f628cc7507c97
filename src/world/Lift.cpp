#include "world/Lift.h"

#include "platform/core/Scene.h"
#include "platform/tween/TweenEngine.h"

namespace sl {

void Lift::move() {
    // One cycle per sequence, the next one built as it ends: each cycle starts from the top of the
    // last, so the lift never snaps back to where it was authored.
    auto& tweens = scene().service<TweenEngine>();
    Ref<Lift> self(this);
    tweens.sequence()
        .appendWait(interval)
        .append(tweens.moveAxisTo(owner(), Axis::Y, 0.7f, 2.0f))
        .appendWait(interval)
        .append(tweens.moveAxisTo(owner(), Axis::Y, 2.8f, 2.0f))
        .onComplete([self] {
            if (self) self->move();
        });
}

}  // namespace sl
