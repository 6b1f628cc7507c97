// The formation rings: two rings of six markers that a stone's enemies, the finish's defenders and
// the player's crowd stand on, layer after layer (the inner ring on even layers, the outer ring on
// odd ones), and the helpers the pieces that place characters on them share.
#pragma once

#include <string>
#include <vector>

#include "framework/Pool.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/RigidBody.h"

namespace sl {

inline constexpr std::size_t kRingMarkers = 6;

// Appends the first six children of `holder` to `ring`.
void collectRingMarkers(const SceneObject& holder, std::vector<Ref<SceneObject>>& ring);

// The marker of slot `index` on layer `layer`, or null where that ring has none.
const SceneObject* ringMarker(const std::vector<Ref<SceneObject>>& innerRing,
                              const std::vector<Ref<SceneObject>>& outerRing, int layer, int index);

// Takes the next free slot: a full ring moves on to the next layer. Returns its marker, or null
// where the ring has none, and counts the slot as taken.
const SceneObject* takeRingSlot(const std::vector<Ref<SceneObject>>& innerRing,
                                const std::vector<Ref<SceneObject>>& outerRing, int& layer, int& index);

// Places `count` enemies from `pool` under `anchor` on the next free slots (at the anchor itself
// where a ring has no marker) and lists them in `placed`. Every enemy of the pool, placed or
// queued, is then pulled towards its parent for a second, so the stacked enemies settle apart.
void stackEnemiesOnRings(SceneObject& anchor, Pool& pool, int count,
                         const std::vector<Ref<SceneObject>>& innerRing,
                         const std::vector<Ref<SceneObject>>& outerRing, int& layer, int& index,
                         std::vector<Ref<SceneObject>>& placed);

// The rigid body of a pooled character: on its root, or else below it.
RigidBody* bodyOf(const SceneObject& character);

}  // namespace sl
