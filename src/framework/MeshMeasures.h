// Surface area and enclosed volume of the procedural mesh an object's mesh renderer draws, in world
// units.
#pragma once

#include <functional>
#include <glm/vec3.hpp>
#include <vector>

namespace sl {

class SceneObject;

class MeshMeasures {
  public:
    // -1 (after a debug-log warning and `callbackError`, if set) when `obj` has no mesh component.
    static float getArea(const SceneObject& obj, const std::function<void()>& callbackError = {});
    static float getVolume(const SceneObject& obj, const std::function<void()>& callbackError = {});

    static float calculateTriangleArea(const glm::vec3& point1, const glm::vec3& point2,
                                       const glm::vec3& point3, const glm::vec3& lossyScale);
    // Signed: positive when the corners wind outwards as seen from `center`.
    static float calculateVolumeOfTriangle(const glm::vec3& point1, const glm::vec3& point2,
                                           const glm::vec3& point3, const glm::vec3& center,
                                           const glm::vec3& lossyScale);
    // The mean of the points; the origin for none.
    static glm::vec3 getCenter(const std::vector<glm::vec3>& points);
};

}  // namespace sl
