#include "presentation/UICameraController.h"

#include <stdexcept>

#include "framework/Bezier.h"
#include "framework/LPoolManager.h"
#include "framework/VibratorManager.h"
#include "platform/core/Scene.h"
#include "platform/tween/TweenEngine.h"

void UICameraController::onCreate() {
    SingletonManager::onCreate();
    UICamera = owner().find<sl::Camera>();
}

const sl::Camera& UICameraController::mainCamera() const {
    const sl::Camera* camera = sl::Camera::main(scene());
    if (!camera) throw std::logic_error("UICameraController: no main camera");
    return *camera;
}

const sl::Camera& UICameraController::uiCamera() const {
    if (!UICamera) throw std::logic_error("UICameraController: no camera on " + owner().name());
    return *UICamera;
}

glm::vec3 UICameraController::UIPosInUICameraToWorldPointInMainCamera(const glm::vec3& uiPos) const {
    const glm::vec3 screen = uiCamera().worldToScreenPoint(uiPos);
    return mainCamera().screenToWorldPoint(glm::vec3(screen.x, screen.y, 1.0f));
}

glm::vec3 UICameraController::UIPosInUICameraToWorldPointInMainCameraWithOutZ(
    const glm::vec3& worldPos) const {
    return uiCamera().screenToWorldPoint(mainCamera().worldToScreenPoint(worldPos));
}

void UICameraController::DropDownFromUI(const std::string& PName, const sl::SceneObject& UITransform,
                                        const glm::vec3& target, glm::vec2 offset, float speed) {
    // The drop starts in the world, under the UI element: a UI element's position is in the UI
    // camera's space, so it goes through the UI-to-world conversion.
    const glm::vec3 start = UIPosInUICameraToWorldPointInMainCamera(UITransform.position());
    sl::SceneObject& dropped = LPoolManager::Release(PName, start);
    sl::Random& random = scene().random();
    const float a = random.range(-offset.x, offset.x);
    const float b = random.range(-offset.y, offset.y);
    const glm::vec3 control((start.x + target.x) / 2 + a, (start.y + target.y) / 2,
                            (start.z + target.z) / 2 + b);
    std::vector<glm::vec3> path = Bezier::Bezier2Path(start, control, target);
    sl::Ref<sl::SceneObject> ref(dropped);
    scene()
        .service<sl::TweenEngine>()
        .pathTo(dropped, std::move(path), speed, sl::PathShape::Straight, sl::Space::World, 10)
        .onComplete([ref] {
            if (ref) ref->setOwnActive(false);
            VibratorManager::Trigger(0);
        });
}
