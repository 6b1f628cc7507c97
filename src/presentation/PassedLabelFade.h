// Fades a world label out once the object it waits for has gone past it along the way (z), and
// back in if that object comes back: labels of doors the crowd has left behind would otherwise
// come close to the camera and fill the bottom of the screen.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace sl {

class TextElement;

class PassedLabelFade : public Component {
  public:
    // What goes past the label; nothing fades while it is absent.
    Ref<SceneObject> passer;
    // Seconds from fully shown to gone.
    float fadeTime = 0.3f;

    // How much of the label's own alpha shows now, 0 … 1.
    float visibility() const { return visibility_; }

  protected:
    void onFirstFrame() override;
    void onFrame() override;

  private:
    void apply();

    TextElement* label_ = nullptr;
    float ownAlpha_ = 1.0f;
    float visibility_ = 1.0f;
};

}  // namespace sl
