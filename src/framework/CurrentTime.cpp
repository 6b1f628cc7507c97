/*
 * Adds up the scene clock's delta each frame and writes the total with its fraction cut off, so
 * 3.9 shows as 3.
 */
#include "framework/CurrentTime.h"

#include <string>

#include "platform/core/Scene.h"

namespace sl {

void CurrentTime::onFirstFrame() {
    currentTimeText = owner().find<Text>();
}

void CurrentTime::onFrame() {
    time += scene().clock().delta();
    if (currentTimeText) currentTimeText->setText(std::to_string(static_cast<long long>(time)));
}

}  // namespace sl
