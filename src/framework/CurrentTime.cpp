#include "framework/CurrentTime.h"

#include <string>

#include "platform/core/Scene.h"

void CurrentTime::onFirstFrame() {
    CurrrentTimeText = owner().find<sl::Text>();
}

void CurrentTime::onFrame() {
    time += scene().clock().delta();
    if (CurrrentTimeText) CurrrentTimeText->setText(std::to_string(static_cast<long long>(time)));
}
