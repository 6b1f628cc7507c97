// The bar at the top of the screen that shows how far the crowd has come through the level: its
// fill is the share of rows passed (LevelProgress on the current level), gliding to each new
// share rather than jumping, with a tick at the end of every row.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"

namespace sl {

class LevelProgress;

class ProgressBar : public Component {
  public:
    // Set by the scene author: the fill, drawn in part, and the holder of the row ticks.
    Ref<Image> fill;
    Ref<SceneObject> ticks;
    // Share of the bar per second the fill glides at.
    float glideSpeed = 1.5f;

    float shown() const { return shown_; }

  protected:
    void onLateFrame() override;

  private:
    // Lays one tick per row boundary over the bar for a level of `rows` rows.
    void layTicks(int rows);

    Ref<SceneObject> level_;
    float shown_ = 0;
};

}  // namespace sl
