// The bar of screen readings along the top of the play view: the level pill and the coin counter.
// The world's own readings that float over the scene (the boss's health bar and the counts over
// the fight) keep out of it: wherever the camera has gone, one that would reach into an element
// of the bar is moved down the screen, at the same depth, until it stands clear below it.
#pragma once

#include <glm/vec3.hpp>
#include <vector>

#include "framework/SingletonManager.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Box2.h"

namespace sl {

class Camera;

class TopBar : public SingletonManager<TopBar> {
  public:
    // Set by the scene author: the screen UI elements of the bar.
    std::vector<Ref<SceneObject>> elements;
    // Pixels between an element of the bar and a reading moved below it.
    float margin = 6;

    // How far down the screen, in pixels, a reading covering `box` (pixels, origin bottom left)
    // must move to keep clear of every active element of the bar; 0 when it is clear.
    float clearance(const Box2& box) const;

    // `world`, moved down the screen as far as a reading covering `box` there must move; the
    // point itself when the bar has no elements or the reading is clear.
    glm::vec3 keepClear(const Camera& camera, const glm::vec3& world, const Box2& box) const;
};

// Where a rectangle of the world lands on the screen: `centre` plus `min` to `max` along the
// given right and up directions, world units.
Box2 projectedBox(const Camera& camera, const glm::vec3& centre, const glm::vec3& right, const glm::vec3& up,
                  const glm::vec2& min, const glm::vec2& max);

}  // namespace sl
