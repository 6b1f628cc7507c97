/*
 * Hides the hand, looked up once at creation, and the main bubble, skipping either when absent.
 */
#include "screens/GuidePanel.h"

#include "platform/core/SceneObject.h"

namespace sl {

void GuidePanel::onCreate() {
    hand = owner().findBelow<Hand>();
}

void GuidePanel::hideAllGuide() {
    if (hand) hand->hide();
    if (tips) tips->hide();
}

}  // namespace sl
