// One step of a tutorial run by the guide manager: it shows its hints when started and tells
// whether the player has done what it asked.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace sl {

class Guide : public Component {
  public:
    // `targetObj` is whatever the caller wants the step to look at; may be null.
    virtual bool startTask(Tracked* targetObj) = 0;
    virtual bool completedTask(Tracked* targetObj) = 0;
};

}  // namespace sl
