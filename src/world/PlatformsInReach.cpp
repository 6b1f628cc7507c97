/*
 * Gathers the stones and finish platforms a jump could aim at, running both kinds through one
 * shared filter. Each landing radius comes from the collider's footprint and is scaled before the
 * distance test.
 */
#include "world/PlatformsInReach.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "platform/physics/Collider.h"
#include "world/FinishPlatform.h"
#include "world/Stone.h"

namespace sl {

float footprintRadius(const SceneObject& object, float fallback) {
    const Collider* collider = object.findBelow<Collider>();
    if (!collider) return fallback;
    const glm::vec3 size = collider->bounds().size();
    return std::max(0.5f, std::min(size.x, size.z) * 0.5f);
}

glm::vec2 pulledIntoReach(glm::vec2 from, glm::vec2 aim, float reach) {
    const glm::vec2 d = aim - from;
    // While `reach` is not negative, a zero `d` fails the test and so stays out of normalize,
    // which would divide by zero.
    return glm::length(d) > reach ? from + glm::normalize(d) * reach : aim;
}

std::vector<PlatformInReach> platformsInReach(const SceneObject& level, glm::vec2 from, float reach,
                                              float stoneShare) {
    std::vector<PlatformInReach> ahead;
    auto consider = [&](const SceneObject& platform, float radius, const Stone* stone) {
        const glm::vec3 p = platform.position();
        const glm::vec2 at(p.x, p.z);
        if (at.y < from.y + 0.5f) return;
        // Only half the landing radius extends the reach: with reach 5 and radius 2, a middle up
        // to 6 away is kept.
        if (glm::distance(at, from) - radius * 0.5f > reach) return;
        ahead.push_back({at, radius, stone});
    };
    for (const Stone* s : level.findAllBelow<Stone>())
        consider(s->owner(), footprintRadius(s->owner(), 1.5f) * stoneShare, s);
    for (const FinishPlatform* f : level.findAllBelow<FinishPlatform>())
        consider(f->owner(), footprintRadius(f->owner(), 3.0f) * 0.5f, nullptr);
    return ahead;
}

}  // namespace sl
