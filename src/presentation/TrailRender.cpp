/*
 * Finds the trail renderer on creation and gives it both stored colours as one gradient, its alpha
 * running from 1 down to 0.
 */
#include "presentation/TrailRender.h"

#include "platform/core/SceneObject.h"

void TrailRender::onCreate() {
    tr = owner().find<sl::TrailRenderer>();
    UpdateColor();
}

void TrailRender::StartColor(const glm::vec4& value) {
    startColor = value;
    UpdateColor();
}

void TrailRender::EndColor(const glm::vec4& value) {
    endColor = value;
    UpdateColor();
}

void TrailRender::UpdateColor() {
    // With no renderer the setters still store their colour.
    if (!tr) return;
    tr->colorGradient.setKeys({{0.0f, glm::vec3(startColor)}, {1.0f, glm::vec3(endColor)}},
                              {{0.0f, 1.0f}, {1.0f, 0.0f}});
}
