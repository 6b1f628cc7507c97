// The look the player's crowd wears: the one bought in the shop and worn, from the run's save. A
// member takes it whenever it joins the crowd, on top of whatever the level's look gives the
// world around it, so the player's own crowd always reads as theirs.
#pragma once

#include "platform/core/SceneObject.h"

namespace sl::crowdlook {

// The look worn now (an index of looks::kLooks).
int worn();

// Colours the member's body and the streak its jumps leave.
void apply(SceneObject& member);

}  // namespace sl::crowdlook
