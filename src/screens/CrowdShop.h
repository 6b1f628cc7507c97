// The shop of crowd looks, opened from the start view without starting the level: each look is a
// body colour and a jump streak (rules/Looks.h), bought once with coins and then worn at will.
// What is bought and what is worn are kept in the save ("LooksOwned", "LookWorn"); the crowd takes
// the worn look as it is made (framework/CrowdLook.h), from the level's start on.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextElement.h"

namespace sl {

class CrowdShop : public Component {
  public:
    // Set by the scene author: the panel the shop button opens (hidden until then), a button and
    // a price text for each look in catalogue order, and the button that closes the panel.
    Ref<SceneObject> panel;
    Ref<Button> openButton;
    Ref<Button> closeButton;
    std::vector<Ref<Button>> lookButtons;
    std::vector<Ref<TextElement>> priceTexts;

    void open();
    void close();
    // Wears an owned look; buys one the wallet covers, and wears it; ignores any other.
    void choose(int look);
    // Each look's price text ("$150", "WEAR", "WORN") and whether it takes a tap.
    void refresh();

  protected:
    void onCreate() override;
};

}  // namespace sl
