#include "presentation/JumpTrail.h"

#include <string>

#include "platform/core/SceneObject.h"

namespace sl {

void JumpTrail::onCreate() {
    for (SceneObject* o = &owner(); o && !animator_; o = o->parent())
        animator_ = o->find<AnimationController>();
    if (animator_) {
        Ref<JumpTrail> self(this);
        animator_->setEventHandler(kTakeOffEvent, [self] {
            if (self) self->wake();
        });
    }
    setEnabled(false);
}

void JumpTrail::wake() {
    // Looked up on first use: the trail is added after this component.
    if (!trail_) trail_ = owner().find<TrailRenderer>();
    if (!trail_) return;
    trail_->setEnabled(true);
    setEnabled(true);
}

void JumpTrail::sleep() {
    if (trail_) trail_->setEnabled(false);
    setEnabled(false);
}

void JumpTrail::onLateFrame() {
    if (!trail_) {
        sleep();
        return;
    }
    static const std::string jump = "Jump";
    trail_->emitting = animator_ && animator_->boolValue(jump);
    // Landed and faded: nothing left to draw until the next take-off.
    if (!trail_->emitting && trail_->points().empty()) sleep();
}

}  // namespace sl
