#include "presentation/JumpTrail.h"

#include <string>

#include "platform/core/SceneObject.h"

namespace sl {

void JumpTrail::onLateFrame() {
    // Looked up on first use: the trail may be added after this component.
    if (!trail_) {
        trail_ = owner().find<TrailRenderer>();
        for (SceneObject* o = &owner(); o && !animator_; o = o->parent())
            animator_ = o->find<AnimationController>();
    }
    if (!trail_) return;
    static const std::string jump = "Jump";
    trail_->emitting = animator_ && animator_->boolValue(jump);
}

}  // namespace sl
