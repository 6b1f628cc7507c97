/*
 * Steers by feedback: each step measures the marker's remaining gap to the goal and turns it into
 * a pointer move, so later frames correct earlier ones. One object serves one gesture, as the
 * press flag and frame count are never reset.
 */
#include "app/AimDrag.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "app/CurrentCrowd.h"
#include "crowd/CrowdController.h"
#include "flow/LevelManager.h"
#include "framework/ManagerRegistry.h"
#include "platform/ui/UIService.h"

namespace sl {
namespace {

// A drag moves the pointer at most this far a frame.
constexpr float kMaxStepPixels = 40.0f;
constexpr int kMaxFrames = 600;
// Frames without progress before the drag is taken as stopped (some frames hold no physics step).
constexpr int kStuckFrames = 8;

}  // namespace

bool AimDrag::step(Scene& scene, ScriptedInputSource& input) {
    const double now = scene.clock().time();
    CrowdController* crowd = currentCrowd();
    if (!crowd || !crowd->aimMarker()) return true;
    if (!pressed_) {
        const auto* ui = scene.findService<UIService>();
        const glm::vec2 size = ui ? glm::vec2(ui->screenSize()) : glm::vec2(540, 960);
        pointer_ = {size.x * 0.5f, size.y * 0.4f};
        input.press(now, pointer_);
        pressed_ = true;
        return false;
    }
    const glm::vec3 marker = crowd->aimMarker()->owner().position();
    const glm::vec2 gap = goal_ - glm::vec2(marker.x, marker.z);
    const float distance = glm::length(gap);
    // Progress means beating the closest distance so far by more than 0.001, so a marker swinging
    // to and fro still counts as stuck.
    stuck_ = distance < lastDistance_ - 1e-3f ? 0 : stuck_ + 1;
    lastDistance_ = std::min(lastDistance_, distance);
    if (distance < 0.05f || stuck_ >= kStuckFrames || ++frames_ > kMaxFrames) {
        input.release(now, pointer_);
        return true;
    }
    // World units per pixel: a dragSpeed of 2 gives 0.02, so a gap of 0.5 asks for 25 pixels,
    // while a gap of 1 is cut from 50 to 40. The floor prevents division by zero.
    const float perPixel = std::max(crowd->tuning().dragSpeed * 0.01f, 1e-4f);
    pointer_ += glm::clamp(gap / perPixel, glm::vec2(-kMaxStepPixels), glm::vec2(kMaxStepPixels));
    input.move(now, pointer_);
    return false;
}

}  // namespace sl
