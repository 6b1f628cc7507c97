// A text bubble on the UI that a tutorial step shows at a spot with a message, and hides again.
#pragma once

#include <glm/vec3.hpp>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/TextLabel.h"

namespace sl {

class TipMessage : public Component {
  public:
    Ref<TextLabel> tipsText;

    // `pos` is an anchored position on the UI when `isGUIPos`, else a world position.
    void show(const glm::vec3& pos, const std::string& text, bool isGUIPos);
    void setPosAndText(const glm::vec3& pos, const std::string& text, bool isGUIPos);
    void hide();

  protected:
    void onCreate() override;
    void onFirstFrame() override;
};

}  // namespace sl
