// An archer's arrow: flies straight ahead and is gone on hitting a crowd member or after 5 s.
#pragma once

#include "platform/core/Component.h"

class Enemy_arrow : public sl::Component {
  public:
    float speed = 8;

  protected:
    void onFirstFrame() override;
    void onFrame() override;
    void onTriggerBegin(const sl::Contact& contact) override;
};
