/*
 * Reads the target image's fill each frame and rounds it to the nearest percent, so 0.756 shows as
 * 76.
 */
#include "framework/FillValueNumber.h"

#include <cmath>
#include <string>

#include "platform/core/SceneObject.h"
#include "platform/ui/Text.h"

namespace sl {

void FillValueNumber::onFrame() {
    if (!targetImage) return;
    if (auto* text = owner().find<Text>())
        text->setText(std::to_string(std::lround(targetImage->fillAmount() * 100.0f)));
}

}  // namespace sl
