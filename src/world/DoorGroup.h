// A group of doors of which only one may act.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "world/Door.h"

namespace sl {

class DoorGroup : public Component {
  public:
    std::vector<Ref<Door>> doors;

    bool getTrigger() const;

  protected:
    void onCreate() override;
    void onPhysicsStep() override;
};

}  // namespace sl
