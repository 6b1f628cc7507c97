// Switches whether the game's touch gestures keep off UI elements: on, a press on a button or
// panel belongs to the screen and never starts an aim; off, gestures start anywhere.
#pragma once

#include "platform/core/Component.h"

namespace sl {

class UICompatibility : public Component {
  public:
    void setCompatibility(bool value);
};

}  // namespace sl
