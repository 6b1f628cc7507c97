#include "presentation/HealthBarView.h"

#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "presentation/TopBar.h"

namespace sl {

void HealthBarView::onLateFrame() {
    if (!source || !fill) return;
    // Square to the view whichever way the boss turns: the camera looks along +z.
    owner().setRotation(glm::quat(1, 0, 0, 0));
    const float f = source->fillAmount();
    // An empty bar shows no fill at all: the fill is switched off rather than scaled to nothing,
    // which would hand the renderer a flat mesh (and a sliver left in its place still showed as a
    // red pixel at the bar's end).
    fill->setOwnActive(f > 0);
    if (f > 0) {
        fill->setLocalScale({f, 1, 1});
        fill->setLocalPosition({-(1 - f) * width * 0.5f, 0, -0.02f});
    }

    if (!homeKnown_) {
        home_ = owner().localPosition();
        homeKnown_ = true;
    }
    owner().setLocalPosition(home_);
    const TopBar* bar = TopBar::instance();
    const Camera* camera = Camera::main(scene());
    if (!bar || !camera) return;
    const glm::vec3 at = owner().position();
    const glm::vec3 scale = owner().lossyScale();
    const Box2 box =
        projectedBox(*camera, at, glm::vec3(scale.x, 0, 0), glm::vec3(0, scale.y, 0), clearMin, clearMax);
    owner().setPosition(bar->keepClear(*camera, at, box));
}

}  // namespace sl
