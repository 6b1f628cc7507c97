// How far the crowd has come through its level: the rows of platforms it has passed out of the
// rows between its first stone and the finish (the stones of a fork stand in one row, so either
// way counts the same). The crowd counts a row passed once it leaves for it.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace sl {

class CrowdController;

class LevelProgress : public Component {
  public:
    // The crowd's root, which stands where the crowd lands (it moves there as the crowd leaves),
    // and its controller, which tells a leap to land from one into the water.
    Ref<SceneObject> crowd;
    Ref<CrowdController> controller;
    // The forward position of each row after the first stone's, the finish's last, ascending.
    std::vector<float> rows;

    // The rows passed so far, 0 to rows.size(); a fall into the water past a row counts nothing.
    int passed() const { return passed_; }
    int length() const { return static_cast<int>(rows.size()); }
    // passed() / length(), 1 for a level of no rows.
    float fraction() const;

  protected:
    void onLateFrame() override;

  private:
    int passed_ = 0;
};

}  // namespace sl
