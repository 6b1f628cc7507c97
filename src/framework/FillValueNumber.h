// Shows an image's fill amount as a whole percentage in the basic text on its own object (a
// loading or health bar with its number beside it).
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"

namespace sl {

class FillValueNumber : public Component {
  public:
    // Set by the scene author.
    Ref<Image> targetImage;

  protected:
    void onFrame() override;
};

}  // namespace sl
