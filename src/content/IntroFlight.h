// The flight that shows a new level: when a level loads the camera starts over its finish, holds
// there a moment and flies back along the level to the crowd, about two seconds in all, so the
// player sees the forks, the movers and the finish once before the first jump. The game itself
// runs on under it (the crowd stands on its stone from the first frame and the start panel takes
// taps as ever); the first press ends the flight at once and hands the camera back to its rig.
// A restart of a level already seen plays no flight.
#pragma once

#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace sl {

class VirtualCamera;

class IntroFlight : public Component {
  public:
    // Seconds over the finish, then seconds of the flight back.
    float hold = 0.4f;
    float flight = 1.6f;

    // Under way: the rig is off and this flight moves the camera.
    bool flying() const { return flying_; }
    // The flight's progress, 0 over the finish to 1 at the crowd.
    float progress() const;

  protected:
    void onLateFrame() override;

  private:
    void start(SceneObject& level);
    void land();
    // The camera's pose for the follow target at `target`, as the rig would place it.
    void place(const glm::vec3& target);

    Ref<VirtualCamera> rig_;
    Ref<SceneObject> level_;
    Ref<SceneObject> crowdMarker_;
    int levelNumber_ = 0;
    glm::vec3 from_{0.0f};
    double startedAt_ = 0;
    bool flying_ = false;
};

}  // namespace sl
