// The pause button, in the settings gear's corner while a level is played (the gear is hidden
// then): a tap shows the pause card. Outside a level, and while the card shows, it is hidden.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "screens/PausePanel.h"

namespace sl {

class PauseButton : public Component {
  public:
    // Set by the scene author: the button's own object (a child of this one) and the card.
    Ref<SceneObject> button;
    Ref<PausePanel> panel;

    void pressed();

  protected:
    void onFirstFrame() override;
    void onFrame() override;
};

}  // namespace sl
