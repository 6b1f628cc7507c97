// The cap a waiting recruit wears: besides its grey, the player tells recruits from the crowd
// (bare heads) and from foes (horns) by their outline, whatever colours the level's look gives
// them. Every crowd member carries one, on its head, shown only while it waits to be recruited.
#pragma once

#include "platform/core/SceneObject.h"

namespace sl {

inline constexpr const char* kRecruitMarkName = "RecruitMark";

// Shows or hides the cap on a person built as a crowd member; one without a cap is left alone.
void showRecruitMark(SceneObject& person, bool shown);

}  // namespace sl
