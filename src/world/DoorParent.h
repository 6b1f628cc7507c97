// A group of doors of which only one may act.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "world/Door.h"

class DoorParent : public sl::Component {
  public:
    std::vector<sl::Ref<Door>> doors;

    bool GetTrigger() const;

  protected:
    void onCreate() override;
    void onPhysicsStep() override;
};
