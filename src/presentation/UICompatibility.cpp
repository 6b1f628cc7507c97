/*
 * Hands the switch to the scene's UI service; without one, nothing happens.
 */
#include "presentation/UICompatibility.h"

#include "platform/core/Scene.h"
#include "platform/ui/UIService.h"

namespace sl {

void UICompatibility::setCompatibility(bool value) {
    if (auto* ui = scene().findService<UIService>()) ui->setUICompatibility(value);
}

}  // namespace sl
