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
        .append(tweens.moveAxisTo(owner(), Axis::Y, low, moveTime))
        .appendWait(interval)
        .append(tweens.moveAxisTo(owner(), Axis::Y, high, moveTime))
        .onComplete([self] {
            if (self) self->move();
        });
}

}  // namespace sl
