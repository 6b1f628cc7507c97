/*
 * Recolours a button's images and texts every late frame, following `offered` when it is set and
 * the button's interactable state otherwise.
 */
#include "screens/DisabledLook.h"

namespace sl {

void DisabledLook::apply() {
    if (!button) return;
    const bool on = offered.value_or(button->interactable());
    for (const auto& part : images)
        if (part.image) part.image->setColor(on ? part.normal : part.disabled);
    for (const auto& part : texts)
        if (part.text) part.text->setColor(on ? part.normal : part.disabled);
}

}  // namespace sl
