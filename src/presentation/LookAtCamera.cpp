#include "presentation/LookAtCamera.h"

#include <cmath>
#include <glm/geometric.hpp>

#include "platform/core/Scene.h"
#include "platform/render/Camera.h"

namespace sl {

void LookAtCamera::onFrame() {
    const Camera* camera = Camera::main(scene());
    if (!camera) return;
    const glm::vec3 forward = camera->owner().forward();
    // Upright unless the camera looks straight up or down, where the world's up gives no
    // heading: the camera's own up does.
    const glm::vec3 up = std::abs(forward.y) > 0.9999f ? camera->owner().up() : glm::vec3(0, 1, 0);
    owner().setRotation(glm::quatLookAtLH(forward, up));
}

}  // namespace sl
