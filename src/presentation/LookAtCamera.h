// Keeps its object turned the way the main camera looks: labels and sprites in the world then
// always face the player's view.
#pragma once

#include "platform/core/Component.h"

namespace sl {

class LookAtCamera : public Component {
  protected:
    void onFrame() override;
};

}  // namespace sl
