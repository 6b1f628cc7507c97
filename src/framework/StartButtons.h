// What the level manager asks of the start panel after a restart or a new level: show its upgrade
// buttons again. The start panel lives with the screens, above this folder, so it is reached by
// its class name and this interface.
#pragma once

namespace sl {

class StartButtons {
  public:
    virtual ~StartButtons() = default;
    virtual void showAllBtn() = 0;
};

}  // namespace sl
