// Conversions between the 3D world and the screen UI: where a world point shows on the UI root,
// moving a 3D object into the UI, and the heading angle of a 2D direction.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/core/SceneObject.h"

namespace sl {

class TransformTools {
  public:
    // The anchored position, relative to the centre of the UI root, of the spot where `worldPos`
    // is drawn by the main camera. std::logic_error when there is no UI root or main camera.
    static glm::vec2 worldPosToUI(const glm::vec3& worldPos);
    // Re-parents a 3D object under the UI root at the spot where it stands on screen. A zero
    // scale or rotation picks the defaults that suit a model seen through the UI. `UIPos` is
    // accepted and not used: the spot comes from the object itself.
    static void convertToUIRect(SceneObject& selfTransform, const glm::vec3& UIPos, const glm::vec3& scale,
                                const glm::vec3& rotation);
    // Degrees, 0 for straight up (0, 1), growing anticlockwise: (−1, 0) is 90, (0, −1) is 180.
    static double calculateAngle(float x, float y);
};

}  // namespace sl
