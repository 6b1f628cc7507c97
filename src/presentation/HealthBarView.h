// Shows a health bar in the world: a dark back and a coloured fill that shrinks to the left as
// the bar's image loses fill (the boss keeps its hit points in the image's fill amount).
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"

namespace sl {

class HealthBarView : public Component {
  public:
    Ref<Image> source;
    Ref<SceneObject> fill;
    float width = 1.6f;

  protected:
    void onLateFrame() override;
};

}  // namespace sl
