/*
 * Builds the trail's whole gradient from the two stored colours on creation and after either
 * setter; a colour field written directly shows only once updateColor runs.
 */
#include "presentation/TrailColors.h"

#include "platform/core/SceneObject.h"

namespace sl {

void TrailColors::onCreate() {
    tr = owner().find<TrailRenderer>();
    updateColor();
}

void TrailColors::setStartColor(const glm::vec4& value) {
    startColor = value;
    updateColor();
}

void TrailColors::setEndColor(const glm::vec4& value) {
    endColor = value;
    updateColor();
}

void TrailColors::updateColor() {
    if (!tr) return;
    tr->colorGradient.setKeys({{0.0f, glm::vec3(startColor)}, {1.0f, glm::vec3(endColor)}},
                              {{0.0f, 1.0f}, {1.0f, 0.0f}});
}

}  // namespace sl
