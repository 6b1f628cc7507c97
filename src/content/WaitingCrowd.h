// The player's crowd on its first stone before the level starts. The crowd's members are made
// when the player taps to start (the start panel may still buy a bigger crowd until then); until
// that tap, figures of the crowd's colour stand where they will appear, as many as the save's
// starting crowd, so the start view shows whose stone it is from the first frame. They are looks
// only and go the moment the members come.
#pragma once

#include <glm/vec4.hpp>

#include "platform/core/Component.h"

namespace sl {

class WaitingCrowd : public Component {
  public:
    glm::vec4 color{0.0f, 0.4f, 1.0f, 1.0f};

    int shown() const { return shown_; }

  protected:
    void onFrame() override;

  private:
    void show(int count);

    int shown_ = 0;
    bool done_ = false;
};

}  // namespace sl
