// Spins its object about one of its own axes at a steady rate, and can bob it up and down (the
// MoneyMove routine, started by whoever wants the bob).
#pragma once

#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace sl {

enum class DirectionEnum { X = 0, Y = 1, Z = 2 };

class BaseRotation : public Component {
  public:
    DirectionEnum direction = DirectionEnum::X;
    bool stop = false;
    // Degrees per second.
    float speed = 100;
    // The spin axis in the object's own axes, set on the first frame: X spins about -x.
    glm::vec3 vDir{-1.0f, 0.0f, 0.0f};
    // Bob height; set by the scene author.
    float offest = 0.3f;
    // World height on the first frame: where each bob comes back to.
    float posY = 0;

    // Up by `offest` in 0.9 s and back down in 0.9 s, for ever.
    Routine moneyMove();

  protected:
    void onFirstFrame() override;
    void onPhysicsStep() override;
};

}  // namespace sl
