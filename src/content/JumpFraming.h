// Frames what the crowd's next jump meets. Wherever the crowd stands (at the start, and again as
// it leaves for each platform) the follow camera pulls back just far enough that every platform
// the crowd can reach next, and every door, lift, swing and guarded stone on the way there, is on
// the screen and clear of the top bar, and that no piece of the level is half hidden under the
// bar. It stretches the rig's follow offset, and where that is not enough moves the view a little
// sideways: the camera keeps its angle, and the crowd stays in view.
#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace sl {

class VirtualCamera;

// A piece of the level as the camera sees it: the world points that bound it (a platform's rim,
// a door's frame and label, the whole sweep of a swing), and whether it threatens a jump that
// passes it.
struct FramedPiece {
    std::vector<glm::vec3> points;
    bool hazard = false;
};

// A platform the crowd can stand on: its top's centre and radius.
struct FramedPlatform {
    glm::vec3 at{0.0f};
    float radius = 1;
};

class JumpFraming : public Component {
  public:
    // Set by the level builder.
    Ref<SceneObject> crowd;  // the crowd's root: it stands where the crowd lands next
    float jumpRadius = 9;
    std::vector<FramedPlatform> platforms;  // the stones, then the finish
    std::vector<FramedPiece> pieces;        // every piece, platforms included
    // The stretches tried, nearest first; the first that frames everything wins.
    std::vector<float> stretches{1.0f, 1.08f, 1.16f, 1.25f, 1.35f, 1.45f, 1.55f, 1.65f};
    // The sideways moves tried at each stretch, world units, smallest first.
    std::vector<float> shifts{0.0f, -1.5f, 1.5f, -3.0f, 3.0f};

    struct Choice {
        float stretch = 1;
        float shift = 0;
    };
    // The framing chosen for where the crowd stands now.
    Choice choice() const { return choice_; }
    // Chooses the framing for a crowd standing at `at`, with the rig's view unstretched given by
    // `rig` (its follow target there is `target`).
    Choice choose(const VirtualCamera& rig, const glm::vec3& at, const glm::vec3& target) const;

  protected:
    void onFrame() override;

  private:
    Ref<VirtualCamera> rig_;
    glm::vec3 framedAt_{1e9f};
    Choice choice_;
};

}  // namespace sl
