// The first-time hints of the level hazards. Each hazard has a hint object below this one, named
// by its save key, with a guide manager and a card: the first level that brings a hazard the
// player has not met shows its card on the start screen (several stack down from the top), and a
// few seconds into play the cards go and each is kept as seen, so it never shows again.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/SceneObject.h"

namespace sl {

class HazardHints : public Component {
  public:
    // How long the cards stay once play has started: long enough to read, gone before the
    // crowd meets the first hazard.
    static constexpr double kShownIntoPlay = 3.5;
    // The cards' places, as anchored positions below the top of the screen.
    static constexpr float kFirstCardAt = -300.0f;
    static constexpr float kCardSpacing = 250.0f;

    // The hint objects shown now.
    int shownCount() const;

  protected:
    void onActivate() override;
    void onDeactivate() override;
    void onFrame() override;

  private:
    void offerHintsOf(const SceneObject& level);
    void levelStarted();
    Routine dismissAfterAWhile();

    Ref<SceneObject> offeredFor_;
    bool dismissing_ = false;
};

}  // namespace sl
