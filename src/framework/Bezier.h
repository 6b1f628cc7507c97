// Quadratic and cubic Bézier points and paths.
#pragma once

#include <glm/vec3.hpp>
#include <vector>

namespace sl {

class Bezier {
  public:
    // Points a path holds: the first at t = 1 / pointCount, the last at t = 1 (the start is left out).
    // The curve resolution is the run's: 15 at its start.
    static float pointCount();
    static void setPointCount(float count);

    static glm::vec3 bezier2(const glm::vec3& startPos, const glm::vec3& controlPos, const glm::vec3& endPos,
                             float t);
    static glm::vec3 bezier3(const glm::vec3& startPos, const glm::vec3& controlPos1,
                             const glm::vec3& controlPos2, const glm::vec3& endPos, float t);
    static std::vector<glm::vec3> bezier2Path(const glm::vec3& startPos, const glm::vec3& controlPos,
                                              const glm::vec3& endPos);
    static std::vector<glm::vec3> bezier3Path(const glm::vec3& startPos, const glm::vec3& controlPos1,
                                              const glm::vec3& controlPos2, const glm::vec3& endPos);
};

}  // namespace sl
