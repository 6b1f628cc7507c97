// A label that shows the whole seconds of game time since it started.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

namespace sl {

class CurrentTime : public Component {
  public:
    Ref<Text> currentTimeText;
    float time = 0;

  protected:
    void onFirstFrame() override;
    void onFrame() override;
};

}  // namespace sl
