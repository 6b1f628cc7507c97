// A math door the crowd flies through: the first member through applies its operation to the whole
// crowd, once. A door may slide from side to side.
#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <utility>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/tween/Tween.h"
#include "platform/ui/TextLabel.h"
#include "world/DoorMath.h"

namespace sl {

class PlayerCrowd;
class DoorGroup;

// What the level file says about a door: its operation and how it slides.
struct DoorTuning {
    // The number the operation applies to the crowd.
    int number = 1;
    DoorMath operation = DoorMath::Add;
    // Whether the door slides from side to side.
    bool slides = false;
    // A sliding door first slides to world x = -travel when set, to +travel otherwise.
    bool slidesToNegativeFirst = false;
    // A sliding door slides between world x = -travel and +travel, resting `pause` seconds
    // before each slide of `slideTime` seconds.
    float travel = 3;
    float slideTime = 2;
    float pause = 0.5f;
    // The door's colour: the crowd's count shows the change in it.
    glm::vec4 colour{1.0f};
};

class Door : public Component {
  public:
    explicit Door(const DoorTuning& tuning = {}) : tuning_(tuning) {}

    // Whether it slides from side to side.
    bool slides() const { return tuning_.slides; }
    // Whether it, or another door of its group, has acted: a door works its operation on the crowd
    // once.
    bool used() const { return used_; }
    // Its group acted through one of its doors: the others are used up with it.
    void markUsed() { used_ = true; }
    // Seconds a sliding door takes there and back, rests included.
    double cycleSeconds() const { return 2.0 * (tuning_.pause + tuning_.slideTime); }

    const DoorTuning& tuning() const { return tuning_; }
    // The crowd the door acts on.
    void actOn(Ref<PlayerCrowd> crowd) { crowd_ = std::move(crowd); }
    const Ref<PlayerCrowd>& crowd() const { return crowd_; }
    // The group that decides which of its doors acts; set by the group.
    void joinGroup(Ref<DoorGroup> group) { group_ = std::move(group); }
    // The label showing the operation and the number, found on creation.
    const Ref<TextLabel>& label() const { return label_; }

    // Applies the door's operation to the living crowd; `spawn` is where new members start.
    void apply(const glm::vec3& spawn);

  protected:
    void onCreate() override;
    void onFirstFrame() override;
    void onTriggerBegin(const Contact& contact) override;

  private:
    // Starts the next pass of the slide.
    void slide();

    const DoorTuning tuning_;
    bool used_ = false;
    Ref<PlayerCrowd> crowd_;
    Ref<DoorGroup> group_;
    Ref<TextLabel> label_;
    Sequence slide_;
};

}  // namespace sl
