#include "content/LevelProgress.h"

#include <algorithm>

#include "crowd/CrowdController.h"

namespace sl {

namespace {
// Rows within this many units of the crowd's forward position count as reached.
constexpr float kRowTolerance = 0.5f;
}  // namespace

float LevelProgress::fraction() const {
    return rows.empty() ? 1.0f : static_cast<float>(passed_) / static_cast<float>(rows.size());
}

void LevelProgress::onLateFrame() {
    if (!crowd || !controller || !controller->releasedOverLand()) return;
    const float z = crowd->position().z + kRowTolerance;
    const int reached = static_cast<int>(std::upper_bound(rows.begin(), rows.end(), z) - rows.begin());
    // Progress is never given back, whatever the crowd's root does after the level is decided.
    passed_ = std::max(passed_, reached);
}

}  // namespace sl
