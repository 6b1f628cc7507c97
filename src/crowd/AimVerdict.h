// Shows, while the player drags, what a release would do, in shape as much as in colour, so that
// it reads without telling red from green: a jump that lands draws an unbroken arc to a filled
// disc; one into the water a broken arc to a cross; a release that would do nothing (the press is
// no drag yet, or the marker is back next to the crowd) a faint grey arc to a grey cross. Between
// aims neither arc nor marker shows: the marker then only waits for the next drag.
#pragma once

#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace sl {

class AimArc;
class AimMarker;
class CrowdController;

enum class AimVerdict { Resting, Lands, Water, Cancel };

class AimVerdictLook : public Component {
  public:
    Ref<CrowdController> controller;
    Ref<AimArc> arc;
    Ref<AimMarker> marker;
    // The cross on the marker, shown instead of its disc when a release would not land.
    Ref<SceneObject> cross;

    // Told apart under every common colour blindness as well (deuteranopia, protanopia).
    glm::vec3 landsColour{0.3f, 1.0f, 0.8f};
    glm::vec3 waterColour{0.9f, 0.15f, 0.1f};
    glm::vec3 cancelColour{0.6f, 0.6f, 0.6f};
    // How long the arc's dashes are, as a share of their spacing: nearly touching for a landing,
    // dots for the water.
    float landsDash = 0.96f;
    float waterDash = 0.3f;
    // A cancel fades the arc to this share of its opacity.
    float cancelOpacity = 0.5f;
    // The water's surface, world height: a cross over the water lies on it, in front of whatever
    // stone stands behind, instead of floating at the crowd's height over that stone's flank.
    float waterSurface = -0.3f;
    // The arc shows from this far beyond the crowd's front members on, world units: among them it
    // would seem to start behind the crowd.
    float clearOfCrowd = 0.3f;

    AimVerdict verdict() const;

  protected:
    // After the arc has laid out and faded its segments for the frame.
    void onLateFrame() override;

  private:
    // How far ahead of the arc's start, along the aim, the crowd's front members stand.
    float crowdFront() const;
};

}  // namespace sl
