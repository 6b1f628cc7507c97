// The aim marker: remembers which stone or finish platform it is over.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace sl {

class Stone;
class FinishPlatform;

class AimMarker : public Component {
  public:
    Ref<Stone> land;
    Ref<FinishPlatform> end;
    bool isEnd = false;
    bool onLand = false;

  protected:
    void onTriggerBegin(const Contact& contact) override;
    void onTriggerEnd(const Contact& contact) override;
};

}  // namespace sl
