// The aim marker: remembers which stone or finish platform it is over.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Stone;
class End;

class ArrowEnd : public sl::Component {
  public:
    sl::Ref<Stone> land;
    sl::Ref<End> end;
    bool isEnd = false;
    bool onLand = false;

  protected:
    void onTriggerBegin(const sl::Contact& contact) override;
    void onTriggerEnd(const sl::Contact& contact) override;
};
