/*
 * Converts points by way of screen pixels: one camera projects the point to the screen and the
 * other brings it back into its own space. Both cameras are fetched through checks that throw, so
 * a missing one stops the call instead of giving a wrong point. The drop uses the same conversion
 * for its start, then leaves the flight to the tween engine.
 */
#include "presentation/UICameraController.h"

#include <stdexcept>

#include "framework/Bezier.h"
#include "framework/PoolManager.h"
#include "framework/VibratorManager.h"
#include "platform/core/Scene.h"
#include "platform/tween/TweenEngine.h"

namespace sl {

void UICameraController::onCreate() {
    SingletonManager::onCreate();
    // Stays empty if the object has no camera; the error comes only when a conversion needs it.
    uiCamera = owner().find<Camera>();
}

const Camera& UICameraController::mainCamera() const {
    const Camera* camera = Camera::main(scene());
    if (!camera) throw std::logic_error("UICameraController: no main camera");
    return *camera;
}

const Camera& UICameraController::uiCameraChecked() const {
    if (!uiCamera) throw std::logic_error("UICameraController: no camera on " + owner().name());
    return *uiCamera;
}

glm::vec3 UICameraController::uiPointToWorld(const glm::vec3& uiPos) const {
    const glm::vec3 screen = uiCameraChecked().worldToScreenPoint(uiPos);
    return mainCamera().screenToWorldPoint(glm::vec3(screen.x, screen.y, 1.0f));
}

glm::vec3 UICameraController::uiPointToWorldWithoutZ(const glm::vec3& worldPos) const {
    return uiCameraChecked().screenToWorldPoint(mainCamera().worldToScreenPoint(worldPos));
}

void UICameraController::dropDownFromUI(const std::string& PName, const SceneObject& UITransform,
                                        const glm::vec3& target, glm::vec2 offset, float speed) {
    // The drop starts in the world, under the UI element: a UI element's position is in the UI
    // camera's space, so it goes through the UI-to-world conversion.
    const glm::vec3 start = uiPointToWorld(UITransform.position());
    // Despite its name, this call hands an object out of the pool, placed at `start`.
    SceneObject& dropped = PoolManager::release(PName, start);
    Random& random = scene().random();
    const float a = random.range(-offset.x, offset.x);
    const float b = random.range(-offset.y, offset.y);
    // offset.y bends the path along z, not y. From (0, 10, 0) to (4, 0, 6) with a = 1 and b = -1,
    // the control point is (3, 5, 2).
    const glm::vec3 control((start.x + target.x) / 2 + a, (start.y + target.y) / 2,
                            (start.z + target.z) / 2 + b);
    std::vector<glm::vec3> path = Bezier::bezier2Path(start, control, target);
    Ref<SceneObject> ref(dropped);
    scene()
        .service<TweenEngine>()
        .pathTo(dropped, std::move(path), speed, PathShape::Straight, Space::World, 10)
        .onComplete([ref] {
            // The object may be gone before the flight ends, so the reference is tested first; the
            // vibration runs either way.
            if (ref) ref->setOwnActive(false);
            VibratorManager::trigger(0);
        });
}

}  // namespace sl
