// A camera: films the scene from its object's pose through its lens. The main camera draws the 3D
// level. The UI camera films the screen UI, whose world positions are screen pixels (the canvas
// stands at the screen centre, scaled to it), so its projection always frames the screen exactly,
// whatever its own pose. Game code converts points between the world, the screen and the viewport
// through either, in windowed and headless runs alike.
#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/core/Component.h"
#include "platform/render/Projection.h"

namespace sl {

enum class CameraRole { Main, UI };

class Camera : public Component {
  public:
    ~Camera() override;

    CameraRole role = CameraRole::Main;
    Lens lens;
    // Sky colour at the top of the view; the fog colour takes over towards the horizon.
    glm::vec4 background{0.42f, 0.68f, 0.90f, 1.0f};
    // Bit i set: objects on layer i are drawn by this camera.
    std::uint32_t layerMask = ~0u;

    // The size of the picture in pixels: the scene's Screen service's when it has one, else the
    // camera's own (which the renderer sets every frame it draws).
    glm::vec2 screenSize() const;
    void setScreenSize(glm::vec2 size) { screenSize_ = size; }

    // The projection for the camera's pose now (for the UI camera: the screen's own framing).
    Projection projection() const;
    // The same, kept while the camera's pose, lens and screen size stay as they were (the size is
    // looked at once a frame): for code that asks for every member of a crowd each frame.
    const Projection& currentProjection() const;
    glm::vec3 worldToScreenPoint(const glm::vec3& world) const { return projection().worldToScreen(world); }
    glm::vec3 worldToViewportPoint(const glm::vec3& world) const {
        return projection().worldToViewport(world);
    }
    glm::vec3 screenToWorldPoint(const glm::vec3& screen) const { return projection().screenToWorld(screen); }
    glm::vec3 viewportToWorldPoint(const glm::vec3& v) const { return projection().viewportToWorld(v); }
    Ray screenPointToRay(glm::vec2 screen) const { return projection().screenPointToRay(screen); }

    // The first live camera of that role (active, enabled), in the order they became live; null
    // when there is none.
    static Camera* find(const Scene& scene, CameraRole role);

    // Changes whenever the projection that currentProjection() returns changes: whoever decides
    // something from the view can keep the decision while this and its own pose stay the same.
    std::uint64_t projectionVersion() const { return projectionVersion_; }
    static Camera* main(const Scene& scene) { return find(scene, CameraRole::Main); }
    static Camera* ui(const Scene& scene) { return find(scene, CameraRole::UI); }

  protected:
    void onActivate() override;
    void onDeactivate() override;

  private:
    glm::vec2 screenSize_{540.0f, 960.0f};
    mutable Projection kept_;
    mutable std::uint64_t keptStamp_ = 0;
    mutable std::uint64_t keptFrame_ = 0;
    mutable bool keptValid_ = false;
    mutable std::uint64_t projectionVersion_ = 0;
};

}  // namespace sl
