// The UI camera's own component: converts points between what the UI camera shows and the world
// the main camera films, and drops a pooled object from a UI element down into the world.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <string>

#include "framework/SingletonManager.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"

namespace sl {

class UICameraController : public SingletonManager<UICameraController> {
  public:
    // The camera on the same object, taken on creation.
    Ref<Camera> uiCamera;

    // The world point 1 unit in front of the main camera that lies under this UI-space point.
    glm::vec3 uiPointToWorld(const glm::vec3& uiPos) const;
    // The UI-space point that shows over this world point; its z is the world point's depth in
    // front of the main camera.
    glm::vec3 uiPointToWorldWithoutZ(const glm::vec3& worldPos) const;
    // Takes an object from the pool `PName` under the UI element and flies it along a curve to
    // `target` in `speed` seconds (a duration, despite the name), sideways by up to ±offset.x and
    // ±offset.y at the middle; on arrival it goes back to its pool with a light vibration.
    void dropDownFromUI(const std::string& PName, const SceneObject& UITransform, const glm::vec3& target,
                        glm::vec2 offset, float speed);

  protected:
    void onCreate() override;

  private:
    const Camera& mainCamera() const;
    const Camera& uiCameraChecked() const;
};

}  // namespace sl
