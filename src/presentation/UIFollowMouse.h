// A UI cursor image that follows the pointer across the screen UI and punches its scale when the
// screen-click event fires. Off unless the scene author switches it on.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIRect.h"

namespace sl {

class UIFollowMouse : public Component {
  public:
    // Set by the scene author; while false the component's object switches itself off.
    bool isEnable = false;
    Ref<Canvas> canvas;
    Ref<Camera> _camera;
    Ref<UIRect> uiRect;
    Ref<UIRect> canvasUIRect;
    // The pointer's last place, in canvas units from the canvas centre.
    glm::vec2 pos{0.0f};
    glm::vec3 startScale{1.0f};
    // Scale added at the top of the click punch; set by the scene author.
    glm::vec3 offest{0.2f};

    void onClick();

  protected:
    void onActivate() override;
    void onDeactivate() override;
    void onFirstFrame() override;
    void onFrame() override;

  private:
    bool listening_ = false;
};

}  // namespace sl
