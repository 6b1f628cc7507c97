// One flying coin of the coin shower: it moves itself every frame along a quadratic curve that
// ends at its target's current position, then grows and fades out where it lands.
#pragma once

#include <functional>
#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"

namespace sl {

class CoinTween : public Component {
  public:
    // Idle while the timer equals the duration (both 0 on a fresh coin).
    float tweenTimer = 0;
    float tweenDuration = 0;
    glm::vec3 startPos{0.0f};
    glm::vec3 midPos{0.0f};
    Ref<SceneObject> targetTrans;
    int index = 0;
    Ref<Image> image;
    std::function<void()> onComplete;
    // Speed factor; -1 stands for 1 + 0.1 × index, so the coins of a shower land one by one.
    float accelerate = 1;

    void move(int index, const glm::vec3& startPos, const glm::vec3& midPos, SceneObject& targetTrans,
              float accelerate, std::function<void()> onComplete, float tweenDuration);
    static glm::vec3 getBezierPos(float t, const glm::vec3& start, const glm::vec3& center,
                                  const glm::vec3& end);

  protected:
    void onCreate() override;
    void onFrame() override;

  private:
    void arrive();
};

}  // namespace sl
