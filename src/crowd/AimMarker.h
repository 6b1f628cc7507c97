// The aim marker: remembers which stone or finish platform it is over.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace sl {

class Stone;
class FinishPlatform;

class AimMarker : public Component {
  public:
    // The stone and the finish it last entered (kept after it leaves them).
    Ref<Stone> land;
    Ref<FinishPlatform> end;
    // What it is over now: the platform it entered last of those it still touches.
    bool isEnd = false;
    bool onLand = false;

  protected:
    void onTriggerBegin(const Contact& contact) override;
    void onTriggerEnd(const Contact& contact) override;

  private:
    // Takes what it is over from the platforms it touches.
    void settle();

    // The platform colliders it touches, oldest entry first.
    std::vector<Ref<SceneObject>> touching_;
};

}  // namespace sl
