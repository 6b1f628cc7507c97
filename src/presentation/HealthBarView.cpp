#include "presentation/HealthBarView.h"

namespace sl {

void HealthBarView::onLateFrame() {
    if (!source || !fill) return;
    // Square to the view whichever way the boss turns: the camera looks along +z.
    owner().setRotation(glm::quat(1, 0, 0, 0));
    const float f = source->fillAmount();
    // A sliver stays at zero, so the renderer never gets a flat mesh.
    fill->setLocalScale({f > 0 ? f : 1e-3f, 1, 1});
    fill->setLocalPosition({-(1 - f) * width * 0.5f, 0, -0.02f});
}

}  // namespace sl
