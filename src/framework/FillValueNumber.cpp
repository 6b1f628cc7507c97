#include "framework/FillValueNumber.h"

#include <cmath>
#include <string>

#include "platform/core/SceneObject.h"
#include "platform/ui/Text.h"

void FillValueNumber::onFrame() {
    if (!TargetImage) return;
    if (auto* text = owner().find<sl::Text>())
        text->setText(std::to_string(std::lround(TargetImage->fillAmount() * 100.0f)));
}
