// The numbers a player of the genre reads over the fight: how many members the crowd has (over
// the crowd, following it), how many enemies of a finish's enemy crowd are left (over them), and
// the boss's remaining hit points beside its health bar. Each sits on an object with a world text
// label and writes nothing while there is nothing to count.
#pragma once

#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Box2.h"

namespace sl {

class CrowdController;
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
    TextLabel* label() const { return label_; }
    // Where the label's text lands on the screen, in pixels.
    Box2 screenBox() const;

  private:
    // Moves the label down the screen while it would reach into the top bar (TopBar.h).
    void keepClearOfTopBar();

    TextLabel* label_ = nullptr;
    bool shown_ = false;
    int lastCount_ = -1;
};

// Pops when a door changes the crowd, and gives way to the aim marker: it fades while the marker
// passes under it, since it is drawn over everything else.
class CrowdCountLabel : public CountLabel {
  public:
    Ref<PlayerCrowd> crowd;
    // Whose aim marker it gives way to while the player drags.
    Ref<CrowdController> controller;
    // The marker's disc radius in world units, and the label's opacity while the marker is under it.
    float markerRadius = 0.4f;
    float givenWayOpacity = 0.25f;
    float popSeconds = 0.35f;
    // How much larger the label grows at the height of a pop.
    float popGrowth = 0.5f;

  protected:
    bool count(int& n, glm::vec3& centre) const override;
    void onLateFrame() override;

  private:
    void giveWayToTheMarker();

    int doorsSeen_ = 0;
    double popStart_ = -1e9;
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
