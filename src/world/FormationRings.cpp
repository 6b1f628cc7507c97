/*
 * Works out where characters stand in ring formations. One part computes offsets on ever wider
 * rings from a spot number alone; the other walks marker objects slot by slot, with the caller
 * holding the layer and index between calls.
 */
#include "world/FormationRings.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "platform/core/StableMath.h"

namespace sl {

glm::vec3 spreadOnRings(float innerRadius, int n) {
    float radius = innerRadius;
    n = std::max(n, 0);
    // From inner radius 0, ring 1 has radius 0.55 and fits 6 (6.28 cut down). Spot 6 therefore
    // becomes spot 0 of ring 2, which has radius 1.1, fits 12 and starts half a step round, at 15
    // degrees.
    for (int ring = 1;; ++ring) {
        radius += kBodyWidth;
        const int fits = static_cast<int>(glm::two_pi<float>() * radius / kBodyWidth);
        if (n < fits) {
            const float a = glm::two_pi<float>() * (static_cast<float>(n) + (ring % 2 == 0 ? 0.5f : 0.0f)) /
                            static_cast<float>(fits);
            return {radius * math::sin(a), 0.0f, radius * math::cos(a)};
        }
        n -= fits;
    }
}

void collectRingMarkers(const SceneObject& holder, std::vector<Ref<SceneObject>>& ring) {
    for (std::size_t i = 0; i < kRingMarkers && i < holder.childCount(); ++i)
        ring.emplace_back(&holder.child(i));
}

const SceneObject* ringMarker(const std::vector<Ref<SceneObject>>& innerRing,
                              const std::vector<Ref<SceneObject>>& outerRing, int layer, int index) {
    const auto& ring = layer % 2 == 1 ? outerRing : innerRing;
    // A negative index turns into a huge unsigned value, so the bounds check below yields null for
    // it too.
    const auto at = static_cast<std::size_t>(index);
    return at < ring.size() ? ring[at].get() : nullptr;
}

const SceneObject* takeRingSlot(const std::vector<Ref<SceneObject>>& innerRing,
                                const std::vector<Ref<SceneObject>>& outerRing, int& layer, int& index) {
    // Layer 0 with index 6 becomes layer 1, index 0: the call returns the outer ring's first
    // marker and leaves index at 1.
    if (index == static_cast<int>(kRingMarkers)) {
        layer += 1;
        index = 0;
    }
    const SceneObject* marker = ringMarker(innerRing, outerRing, layer, index);
    index += 1;
    return marker;
}

RigidBody* bodyOf(const SceneObject& character) {
    if (auto* body = character.find<RigidBody>()) return body;
    return character.findBelow<RigidBody>(true);
}

}  // namespace sl
