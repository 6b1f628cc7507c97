// The hint layer of the tutorial: a pointing hand and two text bubbles that steps show and hide.
#pragma once

#include "framework/BaseUIManager.h"
#include "platform/core/Ref.h"
#include "screens/Hand.h"
#include "screens/TipMessage.h"

class GuidePanel : public BaseUIManager {
  public:
    sl::Ref<::Hand> hand;
    // Set by the scene author.
    sl::Ref<TipMessage> tips;
    sl::Ref<TipMessage> reverse_Tips;

    ::Hand* Hand() const { return hand.get(); }
    TipMessage* Tips() const { return tips.get(); }
    TipMessage* ReverseTips() const { return reverse_Tips.get(); }

    // The mirrored bubble stays: a step that uses it hides it itself.
    void HideAllGuide();

  protected:
    // Finds the hand only; the panel's bulk operations are not used on this layer.
    void onCreate() override;
};
