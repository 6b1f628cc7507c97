// A group of doors of which only one may act.
#pragma once

#include <glm/vec3.hpp>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "world/Door.h"

namespace sl {

class DoorGroup : public Component {
  public:
    std::vector<Ref<Door>> doors;

    bool getTrigger() const;
    // A door of the group was touched by `member` in this physics step; `spawn` is where its new
    // members would start. The group decides once the step's contacts are all in.
    void propose(Door& door, const SceneObject& member, const glm::vec3& spawn);

  protected:
    void onCreate() override;
    void onPhysicsStep() override;
    void onFrame() override;

  private:
    struct Touch {
        Ref<Door> door;
        std::size_t memberRank = 0;  // the member's place in the jump order
        std::size_t doorRank = 0;    // the door's place in the group
        glm::vec3 spawn{0.0f};
    };
    std::vector<Touch> touches_;
    // One door of the group acts: the one touched by the member that leads the jump, and of the
    // doors that member touched at once, the first in the group.
    void decide();
};

}  // namespace sl
