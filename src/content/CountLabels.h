// The numbers a player of the genre reads over the fight: how many members the crowd has (over
// the crowd, following it), how many enemies of a finish's enemy crowd are left (over them), and
// the boss's remaining hit points beside its health bar. Each sits on an object with a world text
// label and writes nothing while there is nothing to count.
#pragma once

#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace sl {

class PlayerCrowd;
class FinishPlatform;
class TextLabel;

// Glides to where its count should stand rather than jumping with every member.
class CountLabel : public Component {
  public:
    // World units above the counted group's centre.
    float lift = 2.2f;

  protected:
    void onFirstFrame() override;
    void onLateFrame() override;
    // How many there are now and where their centre is; false hides the label.
    virtual bool count(int& n, glm::vec3& centre) const = 0;

  private:
    // Moves the label down the screen while it would reach into the top bar (TopBar.h).
    void keepClearOfTopBar();

    TextLabel* label_ = nullptr;
    bool shown_ = false;
    int lastCount_ = -1;
};

class CrowdCountLabel : public CountLabel {
  public:
    Ref<PlayerCrowd> crowd;

  protected:
    bool count(int& n, glm::vec3& centre) const override;
};

// The enemies left of an enemy crowd, or the boss's hit points beside its bar.
class DefenderCountLabel : public CountLabel {
  public:
    Ref<FinishPlatform> finish;
    // From the bar's middle towards the screen's right, world units.
    float besideBar = 1.3f;

  protected:
    bool count(int& n, glm::vec3& centre) const override;
};

}  // namespace sl
