/*
 * Fits a canvas to the screen: fitTo() derives one scale from the tighter axis, stretches the
 * rectangle to cover the screen and writes the pose to the owning object.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <glm/vec3.hpp>

#include "platform/core/Scene.h"

namespace sl {

void Canvas::setReferenceSize(glm::vec2 size) {
    // At least 1 per axis, so scaleFor() never divides this size by zero.
    referenceSize_ = glm::max(size, glm::vec2(1.0f));
}

float Canvas::scaleFor(glm::vec2 referenceSize, glm::vec2 screenSize) {
    const float s = std::min(screenSize.x / referenceSize.x, screenSize.y / referenceSize.y);
    return s > 0 ? s : 1.0f;
}

void Canvas::onActivate() {
    scene().joinList(typeid(Canvas), *this);
}

void Canvas::onDeactivate() {
    scene().leaveList(typeid(Canvas), *this);
}

void Canvas::fitTo(glm::vec2 screenSize) {
    scale_ = scaleFor(referenceSize_, screenSize);
    // A 1440 x 1920 screen with the default reference gives min(1.33, 1) = 1 and a size of 1440 x
    // 1920.
    size_ = screenSize.x > 0 && screenSize.y > 0 ? screenSize / scale_ : referenceSize_;

    // Written only when they change: every pose write is seen by the physics layer as a move.
    SceneObject& self = owner();
    const glm::vec3 centre(screenSize * 0.5f, 0.0f);
    if (self.position() != centre) self.setPosition(centre);
    if (self.rotation() != glm::quat(1.0f, 0.0f, 0.0f, 0.0f))
        self.setRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    // Dividing by the parent's scale cancels it: scale 1.5 under a parent of 2 is written as 0.75.
    // A zero axis cannot be cancelled.
    const glm::vec3 parentScale = self.parent() ? self.parent()->lossyScale() : glm::vec3(1.0f);
    const glm::vec3 wanted(parentScale.x != 0 ? scale_ / parentScale.x : scale_,
                           parentScale.y != 0 ? scale_ / parentScale.y : scale_,
                           parentScale.z != 0 ? scale_ / parentScale.z : scale_);
    if (self.localScale() != wanted) self.setLocalScale(wanted);
}

}  // namespace sl
