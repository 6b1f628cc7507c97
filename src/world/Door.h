// A math door the crowd flies through: the first member through applies its operation to the whole
// crowd, once. A door may slide from side to side.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/tween/Tween.h"
#include "platform/ui/TextLabel.h"
#include "world/DoorMath.h"

class PeopleCtrl;

class Door : public sl::Component {
  public:
    int count = 1;
    DoorMath doorMath = DoorMath::Add;
    bool isMove = false;
    bool right = false;
    sl::Ref<PeopleCtrl> crowd;
    sl::Ref<sl::TextLabel> tmp;
    bool isTrigger = false;
    sl::Sequence quence;

    bool IsTrigger() const { return isTrigger; }
    void IsTrigger(bool value) { isTrigger = value; }

    void Init();
    void Move();

  protected:
    void onCreate() override { Init(); }
    void onFirstFrame() override;
    void onTriggerBegin(const sl::Contact& contact) override;
};
