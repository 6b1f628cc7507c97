// The level-failed panel's role: the game manager opens it after a loss and the level manager closes
// it on a restart. The panel lives with the screens, above this folder, so it is found by this
// interface (see UIManager::panelFor).
#pragma once

namespace sl {

class LevelFailedPanel {
  public:
    virtual ~LevelFailedPanel() = default;
};

}  // namespace sl
