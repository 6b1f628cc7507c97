// A screen-edge indicator: an arrow image on the screen UI that sits on its target while the
// target is on screen, and otherwise on the screen border where the line from the player to the
// target leaves the screen, always pointing from the player towards the target.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"

namespace sl {

class UIArrow : public Component {
  public:
    // Taken by Init.
    Ref<Canvas> canvas;
    Ref<Camera> cam;
    Ref<Image> find;
    // The point the arrow points from; set by the scene author.
    Ref<SceneObject> player;
    Ref<SceneObject> target;
    // The canvas corners around its centre, anticlockwise from the bottom left.
    std::vector<glm::vec3> points;
    bool isInit = false;

    void init(SceneObject& target);

    // The screen point of a world point; a point behind the camera is first brought to just in
    // front of the camera plane, so it lands far off screen on its own side instead of mirrored.
    static glm::vec2 worldToScreenPointProjected(const Camera& camera, const glm::vec3& worldPos);
    // Whether segment a–b crosses segment c–d in the x-y plane, and where; touching or collinear
    // segments do not count.
    static bool segmentsIntersection(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c,
                                     const glm::vec3& d, glm::vec3& IntrPos);
    // Turns the object so that its `lookAxis` points along `dir`.
    static void uiLookAt(SceneObject& transform, const glm::vec3& dir, const glm::vec3& lookAxis);
    static float cross(const glm::vec3& a, const glm::vec3& b) { return a.x * b.y - a.y * b.x; }

  protected:
    void onFrame() override;

  private:
    glm::vec3 toCanvas(glm::vec2 screen) const;
};

}  // namespace sl
