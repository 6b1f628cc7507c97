// The edge-of-screen arrow to the finish: while a level is played and its finish is out of view,
// an arrow on the screen's border shows which way the crowd has to go. It drives the UIArrow on
// its object, re-aimed at each new level's finish, and shows the arrow image (its one child) only
// while the finish is off screen.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace sl {

class FinishPlatform;
class UIArrow;

class FinishArrow : public Component {
  public:
    // Canvas units the arrow keeps from the screen's sides and bottom, and from its top, where the
    // level pill and the coin counter sit.
    float sideMargin = 90;
    float topMargin = 250;

    // Whether the world point shows inside the main camera's picture (not behind it).
    bool onScreen(const glm::vec3& world) const;

  protected:
    void onFirstFrame() override;
    void onFrame() override;

  private:
    UIArrow* arrow_ = nullptr;
    Ref<SceneObject> aimedAt_;
    // The level the finish was last looked for in, and the finish found there.
    Ref<SceneObject> searchedLevel_;
    Ref<FinishPlatform> finish_;
};

}  // namespace sl
