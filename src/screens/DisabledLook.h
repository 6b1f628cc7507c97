// Greys out the decoration of a button while it takes no tap (an upgrade the wallet cannot pay
// for): the button's tint reaches only its own image, not the icons and texts on it.
#pragma once

#include <glm/vec4.hpp>
#include <optional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextElement.h"

namespace sl {

class DisabledLook : public Component {
  public:
    Ref<Button> button;
    // Each part keeps its colour while the button is interactable and shows its grey while not.
    struct ImagePart {
        Ref<Image> image;
        glm::vec4 normal;
        glm::vec4 disabled;
    };
    struct TextPart {
        Ref<TextElement> text;
        glm::vec4 normal;
        glm::vec4 disabled;
    };
    std::vector<ImagePart> images;
    std::vector<TextPart> texts;
    // Whether what the button sells is on offer (affordable and not at its top level). While set,
    // the look follows it rather than the button: a button switched off for a moment (the guard
    // against a second purchase while the cards shrink away) keeps its colours.
    std::optional<bool> offered;

    void apply();

  protected:
    void onLateFrame() override { apply(); }
};

}  // namespace sl
