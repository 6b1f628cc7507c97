/*
 * Lays the label out with the shared font around an empty box, and looks up whether a canvas holds
 * it.
 */
#include "platform/ui/TextLabel.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UIResources.h"

namespace sl {

bool TextLabel::onCanvas() const {
    return UIRect::canvasOf(owner()) != nullptr;
}

TextLayout TextLabel::layout() const {
    return layoutText(UIResources::shared().font(), *this, Box2{});
}

}  // namespace sl
