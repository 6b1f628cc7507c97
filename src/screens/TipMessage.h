// A text bubble on the UI that a tutorial step shows at a spot with a message, and hides again.
#pragma once

#include <glm/vec3.hpp>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/TextLabel.h"

class TipMessage : public sl::Component {
  public:
    sl::Ref<sl::TextLabel> tips_Text;

    // `pos` is an anchored position on the UI when `isGUIPos`, else a world position.
    void Show(const glm::vec3& pos, const std::string& text, bool isGUIPos);
    void SetPosAndText(const glm::vec3& pos, const std::string& text, bool isGUIPos);
    void Hide();

  protected:
    void onCreate() override;
    void onFirstFrame() override;
};
