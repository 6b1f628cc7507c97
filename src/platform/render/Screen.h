// The size of the picture the game is drawn into, in pixels. Cameras of a scene that has this
// service project onto that size; the windowed loop keeps it at the window's size, headless runs
// at the size given on the command line, so game code converts screen points the same either way.
#pragma once

#include <glm/common.hpp>
#include <glm/vec2.hpp>

#include "platform/core/Service.h"

namespace sl {

class Screen : public Service {
  public:
    explicit Screen(glm::ivec2 size = {540, 960}) : size_(size) {}

    glm::ivec2 size() const { return size_; }
    void setSize(glm::ivec2 size) { size_ = glm::max(size, glm::ivec2(1)); }

  private:
    glm::ivec2 size_;
};

}  // namespace sl
