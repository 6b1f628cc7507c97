// The level's three-star mark, set by the level builder on the level's root: the most survivors
// its best known run keeps (docs/levels.md, the finish's "best"). The level-complete panel measures
// a win against it; 0 when the level gives none.
#pragma once

#include "platform/core/Component.h"

namespace sl {

class StarMark : public Component {
  public:
    explicit StarMark(int survivors = 0) : survivors(survivors) {}
    int survivors = 0;
};

}  // namespace sl
