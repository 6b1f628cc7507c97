// A math door the crowd flies through: the first member through applies its operation to the whole
// crowd, once. A door may slide from side to side.
#pragma once

#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/tween/Tween.h"
#include "platform/ui/TextLabel.h"
#include "world/DoorMath.h"

namespace sl {

class PlayerCrowd;
class DoorGroup;

class Door : public Component {
  public:
    int count = 1;
    DoorMath doorMath = DoorMath::Add;
    bool isMove = false;
    bool right = false;
    // A moving door slides between world x = -travel and +travel, resting `pause` seconds before
    // each slide of `slideTime` seconds.
    float travel = 3;
    float slideTime = 2;
    float pause = 0.5f;
    Ref<PlayerCrowd> crowd;
    Ref<TextLabel> tmp;
    bool isTrigger_ = false;
    Sequence quence;

    bool isTrigger() const { return isTrigger_; }
    // Whether it slides from side to side.
    bool slides() const { return isMove; }
    // Whether a jump has been through it: a door works its operation on the crowd once.
    bool used() const { return isTrigger_; }
    // Seconds a sliding door takes there and back, rests included.
    double cycleSeconds() const { return 2.0 * (pause + slideTime); }
    void setIsTrigger(bool value) { isTrigger_ = value; }

    // The group this door belongs to, if any: set by the group.
    Ref<DoorGroup> group;

    void init();
    void move();
    // Applies the door's operation to the living crowd; `spawn` is where new members start.
    void apply(const glm::vec3& spawn);

  protected:
    void onCreate() override { init(); }
    void onFirstFrame() override;
    void onTriggerBegin(const Contact& contact) override;
};

}  // namespace sl
