// Dresses the finish's boss for the level's theme: its skin, horns or a crown, the weapon it
// carries, and a size that grows with its hit points, so a boss of thousands towers over one of
// ten. The boss comes from a pool shared by every level, so each level dresses it afresh once its
// finish has placed it; only its looks change (its collider and reach are the game's, not its dress's).
#pragma once

#include "content/ThemeLook.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace sl {

class FinishPlatform;

// The model's scale for a boss of `hp` hit points: 2.1 at 2, 2.5 at 10, 3.7 at 1000, 4.2 at most.
float bossScaleFor(float hp);

class BossDress : public Component {
  public:
    Ref<FinishPlatform> finish;
    BossLook look;

    // Puts the look on a boss built by the boss template, for `hp` hit points.
    static void dress(SceneObject& boss, const BossLook& look, float hp);

  protected:
    void onLateFrame() override;

  private:
    Ref<SceneObject> dressed_;
};

}  // namespace sl
