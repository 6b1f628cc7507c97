// Shows a health bar in the world: a dark back and a coloured fill that shrinks to the left as
// the bar's image loses fill (the boss keeps its hit points in the image's fill amount).
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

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
    // What keeps clear of the top bar (TopBar.h), from the bar's middle, world units: the bar's
    // back, and at its right the count that stands beside it.
    glm::vec2 clearMin{-0.85f, -0.3f};
    glm::vec2 clearMax{2.0f, 0.3f};

  protected:
    void onLateFrame() override;

  private:
    // Where the bar stands over its owner, as authored: it starts there every frame, so a move
    // clear of the top bar lasts only while it is needed.
    glm::vec3 home_{0.0f};
    bool homeKnown_ = false;
};

}  // namespace sl
