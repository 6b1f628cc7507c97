// The formation rings: two rings of six markers that a stone's enemies, the finish's defenders and
// the player's crowd stand on, layer after layer (the inner ring on even layers, the outer ring on
// odd ones), and the helpers the pieces that place characters on them share.
#pragma once

#include <glm/vec3.hpp>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/RigidBody.h"

namespace sl {

inline constexpr std::size_t kRingMarkers = 6;

// Centre to centre, side by side: a character's capsule is 0.5 across.
inline constexpr float kBodyWidth = 0.55f;

// Spot `n` (0, 1, ...) of a crowd spread on rings around a point, beyond `innerRadius`: each ring a
// body width further out and as full as its length allows, every other ring turned half a step so
// neighbours of two rings do not line up. An offset in the horizontal plane; nobody stands inside
// anybody else.
glm::vec3 spreadOnRings(float innerRadius, int n);

// Appends the first six children of `holder` to `ring`.
void collectRingMarkers(const SceneObject& holder, std::vector<Ref<SceneObject>>& ring);

// The marker of slot `index` on layer `layer`, or null where that ring has none.
const SceneObject* ringMarker(const std::vector<Ref<SceneObject>>& innerRing,
                              const std::vector<Ref<SceneObject>>& outerRing, int layer, int index);

// Takes the next free slot: a full ring moves on to the next layer. Returns its marker, or null
// where the ring has none, and counts the slot as taken.
const SceneObject* takeRingSlot(const std::vector<Ref<SceneObject>>& innerRing,
                                const std::vector<Ref<SceneObject>>& outerRing, int& layer, int& index);

// The rigid body of a pooled character: on its root, or else below it.
RigidBody* bodyOf(const SceneObject& character);

}  // namespace sl
