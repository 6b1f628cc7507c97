#include "presentation/TopBar.h"

#include <algorithm>

#include "platform/render/Camera.h"
#include "platform/ui/UILayout.h"

namespace sl {

float TopBar::clearance(const Box2& box) const {
    // The elements stand side by side: moving below one may still leave the reading in another
    // (one lower than the first), so the bar is gone over again until nothing is met.
    float down = 0;
    for (std::size_t pass = 0; pass <= elements.size(); ++pass) {
        bool moved = false;
        for (const Ref<SceneObject>& element : elements) {
            if (!element || !element->active()) continue;
            const Box2 e = screenBox(*element);
            const float top = box.max.y - down, bottom = box.min.y - down;
            const bool meets =
                box.min.x < e.max.x && e.min.x < box.max.x && bottom < e.max.y && e.min.y - margin < top;
            if (!meets) continue;
            down += top - (e.min.y - margin);
            moved = true;
        }
        if (!moved) break;
    }
    return down;
}

glm::vec3 TopBar::keepClear(const Camera& camera, const glm::vec3& world, const Box2& box) const {
    glm::vec3 screen = camera.worldToScreenPoint(world);
    if (screen.z <= 0) return world;  // behind the camera: nowhere on the screen
    const float down = clearance(box);
    if (down <= 0) return world;
    screen.y -= down;
    return camera.screenToWorldPoint(screen);
}

Box2 projectedBox(const Camera& camera, const glm::vec3& centre, const glm::vec3& right, const glm::vec3& up,
                  const glm::vec2& min, const glm::vec2& max) {
    Box2 out{glm::vec2(1e9f), glm::vec2(-1e9f)};
    for (const glm::vec2 corner : {min, max, glm::vec2(min.x, max.y), glm::vec2(max.x, min.y)}) {
        const glm::vec2 at(camera.worldToScreenPoint(centre + right * corner.x + up * corner.y));
        out.min = glm::min(out.min, at);
        out.max = glm::max(out.max, at);
    }
    return out;
}

}  // namespace sl
