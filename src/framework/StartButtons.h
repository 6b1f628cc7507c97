// The start panel's role: the level manager asks it after a restart or a new level to show its
// upgrade buttons again. The start panel lives with the screens, above this folder, so it is found
// by this interface (see UIManager::panelFor).
#pragma once

namespace sl {

class StartButtons {
  public:
    virtual ~StartButtons() = default;
    virtual void showAllBtn() = 0;
};

}  // namespace sl
