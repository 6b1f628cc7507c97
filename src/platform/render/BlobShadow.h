// A soft round shadow under its object, cast straight down onto the top face of the highest
// shadow-receiving renderer below it; over open water there is none. Cheap enough for a whole
// crowd, and it tells the player where a jumping character will land.
#pragma once

#include "platform/core/Component.h"

namespace sl {

class BlobShadow : public Component {
  public:
    float radius = 0.3f;
    // Darkness at the centre, 0..1.
    float opacity = 0.45f;
    // Shadows fade and shrink as the object rises; at this height above the ground they are gone.
    float fadeHeight = 6.0f;
};

}  // namespace sl
