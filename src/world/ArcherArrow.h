// An archer's arrow: flies straight ahead and is gone on hitting a crowd member or after 5 s.
#pragma once

#include "platform/core/Component.h"

namespace sl {

class ArcherArrow : public Component {
  public:
    float speed = 8;

  protected:
    void onFirstFrame() override;
    void onFrame() override;
    void onTriggerBegin(const Contact& contact) override;
};

}  // namespace sl
