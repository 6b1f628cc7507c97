#include "platform/render/Camera.h"

#include <atomic>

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

namespace {

// Versions are numbered across all cameras, so a camera made where a destroyed one was is never
// taken for it.
std::atomic<std::uint64_t> lastProjectionVersion{0};

bool sameLens(const Lens& a, const Lens& b) {
    return a.fieldOfView == b.fieldOfView && a.nearClip == b.nearClip && a.farClip == b.farClip &&
           a.orthographic == b.orthographic && a.orthographicSize == b.orthographicSize;
}

}  // namespace

const Projection& Camera::currentProjection() const {
    // The screen's size comes from a service lookup: it is read once a frame, the pose and the
    // lens at every call.
    const std::uint64_t stamp = owner().poseStamp();
    const std::uint64_t frame = scene().clock().frameCount();
    const bool poseAndLensKept =
        keptValid_ && stamp == keptStamp_ && (role != CameraRole::Main || sameLens(kept_.lens(), lens));
    if (poseAndLensKept && frame == keptFrame_) return kept_;
    if (!poseAndLensKept || kept_.screenSize() != screenSize()) {
        kept_ = projection();
        projectionVersion_ = ++lastProjectionVersion;
    }
    keptStamp_ = stamp;
    keptFrame_ = frame;
    keptValid_ = true;
    return kept_;
}

Camera* Camera::find(const Scene& scene, CameraRole role) {
    Camera* found = nullptr;
    LiveSet<Camera>::forScene(scene, [&](Camera& c) {
        if (!found && c.role == role && c.activeAndEnabled()) found = &c;
    });
    return found;
}

}  // namespace sl
