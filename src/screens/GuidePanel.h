// The hint layer of the tutorial: a pointing hand and two text bubbles that steps show and hide.
#pragma once

#include "framework/BaseUIManager.h"
#include "platform/core/Ref.h"
#include "screens/Hand.h"
#include "screens/TipMessage.h"

namespace sl {

class GuidePanel : public BaseUIManager {
  public:
    Ref<Hand> hand;
    // Set by the scene author.
    Ref<TipMessage> tips;
    Ref<TipMessage> reverseTips;

    // The mirrored bubble stays: a step that uses it hides it itself.
    void hideAllGuide();

  protected:
    // Finds the hand only; the panel's bulk operations are not used on this layer.
    void onCreate() override;
};

}  // namespace sl
