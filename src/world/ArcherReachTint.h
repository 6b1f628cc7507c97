// A warning on the crowd members an archer can see: while the crowd waits on a stone, every member
// within the reach of a living archer of this stone flashes amber in a slow pulse (not red: red is
// the foes' colour, and a steady tint would read as a kind of member), so the player knows
// that aiming there costs members before the first arrow flies. Sits on an archers' stone.
#pragma once

#include <glm/vec4.hpp>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/MeshRenderer.h"

namespace sl {

class ArcherReachTint : public Component {
  public:
    static constexpr glm::vec4 kWarning{1.0f, 0.55f, 0.0f, 1.0f};
    // The share of the warning colour swings between these, twice a second.
    static constexpr float kLeast = 0.3f;
    static constexpr float kMost = 0.9f;
    static constexpr float kPulsesPerSecond = 2.0f;

    // The members tinted now.
    std::size_t tintedCount() const { return tinted_.size(); }

  protected:
    void onLateFrame() override;
    void onDeactivate() override { restoreAll(); }

  private:
    struct Tinted {
        Ref<MeshRenderer> look;
        glm::vec4 own;  // its colour before the warning
        bool seen;      // still in reach this frame
    };

    bool anyArcherAlive() const;
    void restoreAll();

    std::vector<Tinted> tinted_;
};

}  // namespace sl
