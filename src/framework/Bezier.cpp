/*
 * Evaluates quadratic and cubic curves as weighted sums of their control points and samples them
 * into paths. The path functions read the run's resolution once, then call the point functions at
 * evenly spaced t. The resolution lives in the run state, so changing it affects paths built
 * afterwards, not those already returned.
 */
#include "framework/Bezier.h"

#include "framework/RunState.h"

namespace sl {

float Bezier::pointCount() {
    // A pure curve helper works outside of a run too, at the starting resolution.
    const RunState* run = RunState::current();
    return run ? run->curvePointCount : RunState{}.curvePointCount;
}

void Bezier::setPointCount(float count) {
    RunState::active().curvePointCount = count;
}

glm::vec3 Bezier::bezier2(const glm::vec3& startPos, const glm::vec3& controlPos, const glm::vec3& endPos,
                          float t) {
    const float u = 1 - t;
    // The three weights add up to 1 for every t; at t = 0.5 they are 0.25, 0.5 and 0.25.
    return startPos * (u * u) + controlPos * (2 * t * u) + endPos * (t * t);
}

glm::vec3 Bezier::bezier3(const glm::vec3& startPos, const glm::vec3& controlPos1,
                          const glm::vec3& controlPos2, const glm::vec3& endPos, float t) {
    const float u = 1 - t;
    return startPos * (u * u * u) + controlPos1 * (3 * t * u * u) + controlPos2 * (3 * t * t * u) +
           endPos * (t * t * t);
}

std::vector<glm::vec3> Bezier::bezier2Path(const glm::vec3& startPos, const glm::vec3& controlPos,
                                           const glm::vec3& endPos) {
    std::vector<glm::vec3> path;
    // The fraction is dropped, so 7.9 gives 7 points, and a count below 1 gives an empty path.
    const int n = static_cast<int>(pointCount());
    for (int k = 1; k <= n; ++k)
        path.push_back(bezier2(startPos, controlPos, endPos, static_cast<float>(k) / n));
    return path;
}

std::vector<glm::vec3> Bezier::bezier3Path(const glm::vec3& startPos, const glm::vec3& controlPos1,
                                           const glm::vec3& controlPos2, const glm::vec3& endPos) {
    std::vector<glm::vec3> path;
    const int n = static_cast<int>(pointCount());
    for (int k = 1; k <= n; ++k)
        path.push_back(bezier3(startPos, controlPos1, controlPos2, endPos, static_cast<float>(k) / n));
    return path;
}

}  // namespace sl
