// The frame loop's render step for a window: draws the scene at the window's size, copies the
// frame onto the window and swaps. Detach it before the window or the renderer goes; the scene
// may outlive both, and a detached service does nothing.
#pragma once

#include "platform/core/Service.h"

namespace sl {

class Renderer;
class Window;

class RenderService : public Service {
  public:
    RenderService(Renderer& renderer, Window& window) : renderer_(&renderer), window_(&window) {}

    void detach() {
        renderer_ = nullptr;
        window_ = nullptr;
    }
    bool attached() const { return renderer_ != nullptr; }

    void render(Scene& scene) override;

  private:
    Renderer* renderer_;
    Window* window_;
};

}  // namespace sl
