/*
 * Compares the z of the two objects each frame and moves a shown share between 0 and 1, touching
 * the label's colour only when that share changes.
 */
#include "presentation/PassedLabelFade.h"

#include <algorithm>

#include "platform/core/Scene.h"
#include "platform/ui/TextElement.h"

namespace sl {

void PassedLabelFade::onFirstFrame() {
    label_ = owner().find<TextElement>();
    if (label_) ownAlpha_ = label_->color().a;
}

void PassedLabelFade::onFrame() {
    if (!label_ || !passer) return;
    const bool passed = passer->position().z > owner().position().z;
    // With a fadeTime of zero or less the step is 1, so the label switches within one frame.
    const float step = fadeTime > 0 ? scene().clock().delta() / fadeTime : 1.0f;
    const float before = visibility_;
    visibility_ = std::clamp(visibility_ + (passed ? -step : step), 0.0f, 1.0f);
    if (visibility_ != before) apply();
}

void PassedLabelFade::apply() {
    glm::vec4 c = label_->color();
    c.a = ownAlpha_ * visibility_;
    label_->setColor(c);
}

}  // namespace sl
