#include "platform/render/Camera.h"

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/render/LiveSet.h"
#include "platform/render/Screen.h"

namespace sl {

Camera::~Camera() {
    LiveSet<Camera>::remove(this);
}

void Camera::onActivate() {
    LiveSet<Camera>::add(this);
}

void Camera::onDeactivate() {
    LiveSet<Camera>::remove(this);
}

glm::vec2 Camera::screenSize() const {
    if (const Screen* screen = scene().findService<Screen>()) return glm::vec2(screen->size());
    return screenSize_;
}

Projection Camera::projection() const {
    const glm::vec2 size = screenSize();
    if (role == CameraRole::UI) {
        Lens pixels;
        pixels.orthographic = true;
        pixels.orthographicSize = size.y * 0.5f;
        pixels.nearClip = -1000.0f;
        pixels.farClip = 1000.0f;
        return Projection(glm::vec3(size * 0.5f, 0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f), pixels, size);
    }
    return Projection(owner().position(), owner().rotation(), lens, size);
}

Camera* Camera::find(const Scene& scene, CameraRole role) {
    Camera* found = nullptr;
    LiveSet<Camera>::forScene(scene, [&](Camera& c) {
        if (!found && c.role == role && c.activeAndEnabled()) found = &c;
    });
    return found;
}

}  // namespace sl
