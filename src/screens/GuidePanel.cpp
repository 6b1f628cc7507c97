#include "screens/GuidePanel.h"

#include "platform/core/SceneObject.h"

void GuidePanel::onCreate() {
    hand = owner().findBelow<::Hand>();
}

void GuidePanel::HideAllGuide() {
    if (hand) hand->Hide();
    if (tips) tips->Hide();
}
