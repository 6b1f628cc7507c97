// A GL context without a window, for screenshots and image tests: EGL on Mesa's surfaceless
// platform when it is there, else SDL's offscreen video driver. Either way the renderer draws into
// its own framebuffer, so the pixels are the same as in a window.
#pragma once

#include <memory>
#include <string>

namespace sl {

class OffscreenGl {
  public:
    virtual ~OffscreenGl() = default;
    // Which path made the context ("egl-surfaceless" or "sdl-offscreen").
    virtual const std::string& kind() const = 0;
    virtual void makeCurrent() = 0;

    // A current GL 3.3 core context (OpenGL ES 3.0 with `gles`, the phone's API); null with a
    // reason in `error` when none can be made.
    static std::unique_ptr<OffscreenGl> create(std::string& error, bool gles = false);
};

}  // namespace sl
