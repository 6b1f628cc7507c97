// What a door just did to the crowd ("+5", "×2"), written in the door's colour beside the crowd's
// count: it rises from there and fades, so the player sees why the count changed.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace sl {

class PlayerCrowd;
class TextLabel;

class DoorChangeLabel : public Component {
  public:
    Ref<PlayerCrowd> crowd;
    // The crowd's count, which it starts beside.
    Ref<SceneObject> count;
    float seconds = 1.2f;
    // How far it rises over its time, and how far right of the count it starts, in world units.
    float rise = 1.2f;
    float beside = 1.1f;

  protected:
    void onFirstFrame() override;
    void onLateFrame() override;

  private:
    TextLabel* label_ = nullptr;
    int doorsSeen_ = 0;
    double shownAt_ = -1e9;
};

}  // namespace sl
