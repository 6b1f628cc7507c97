// The start hint: a hand that traces a looping drag over the start screen, with the start button
// beside it. The hand's object is "HandMovePath"; its siblings p0 … p8, in child order, are the
// path's points, and their parent is the whole hint that the start panel shows and hides.
#pragma once

#include <glm/vec3.hpp>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"

namespace sl {

class FingerTips : public Component {
  public:
    // Path points in the parent's space; extended on the first frame.
    std::vector<glm::vec3> vector3s;
    // The start button; set by the scene author.
    Ref<Button> btn;

    void move();
    void tapButton();
    void hide();

  protected:
    void onCreate() override;
    void onActivate() override;
    void onFirstFrame() override;

  private:
    Sequence path_;
};

}  // namespace sl
