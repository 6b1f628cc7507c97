// A melee enemy on a stone or in a finish's enemy crowd: a crowd member that runs into it kills it.
#pragma once

#include "world/GroundedBody.h"

namespace sl {

class Enemy : public GroundedBody {
  public:
    // It stands in the finish's enemy crowd from now on: it dies 0.3 s after being touched
    // instead of at once, and a member only loses to it if the touch lasts.
    void defendFinish() { defendsFinish_ = true; }
    bool defendsFinish() const { return defendsFinish_; }

    void die();

  protected:
    void onCollisionBegin(const Contact& contact) override;
    void onActivate() override { dead_ = false; }
    void onPhysicsStep() override;
    void onFrame() override;

    // Finishes a death that happened during contact delivery; true when the enemy has just left.
    bool leaveIfDead();

  private:
    // Set by a death inside a contact hook. The member that touched the enemy hears of the same
    // contact only while the enemy is still active, so the deactivation waits until the contacts
    // of the step have been delivered: the next physics-step or frame hook, whichever comes first.
    bool dead_ = false;
    bool defendsFinish_ = false;
};

}  // namespace sl
