// The GL renderer: draws a scene as its main camera sees it into an offscreen framebuffer (always:
// a window then gets a copy, a screenshot reads it back). Sky, lit instanced meshes with fog,
// water with moving waves, blob shadows, trails, particles, world text labels, then the screen UI
// on top. Needs a current GL 3.3 core (or GLES 3.0) context for its whole life.
#pragma once

#include <glm/vec2.hpp>
#include <memory>
#include <string>

#include "platform/render/Picture.h"
#include "platform/render/RenderList.h"

namespace sl {

class Scene;

struct RendererOptions {
    // Build the shaders as GLSL ES 3.00 (the phone path) even on desktop GL; an ES context always
    // gets them.
    bool gles = false;
    RenderListSettings list;
};

struct FrameStats {
    RenderStats scene;
    std::size_t uiQuads = 0;
    std::size_t labels = 0;
};

class Renderer {
  public:
    // Throws std::runtime_error naming what failed (shader compile, framebuffer) on a bad context.
    explicit Renderer(const RendererOptions& options = {});
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Draws one frame of `scene` at this size in pixels into the offscreen framebuffer.
    void render(Scene& scene, glm::ivec2 size);
    // Copies the last frame onto the window's framebuffer (scaled to fit, bars around it).
    void present(glm::ivec2 drawableSize);
    // The last frame, top row first, opaque.
    Picture readPixels();
    // What present() put on the window's framebuffer; call it before the swap.
    Picture readPresented(glm::ivec2 drawableSize);
    // Waits until the GPU is done (for timing).
    void finish();

    const FrameStats& stats() const;
    glm::ivec2 size() const;
    // GL_RENDERER and GL_VERSION of the context.
    std::string description() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace sl
