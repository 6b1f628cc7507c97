// Shows an image's fill amount as a whole percentage in the basic text on its own object (a
// loading or health bar with its number beside it).
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"

class FillValueNumber : public sl::Component {
  public:
    // Set by the scene author.
    sl::Ref<sl::Image> TargetImage;

  protected:
    void onFrame() override;
};
