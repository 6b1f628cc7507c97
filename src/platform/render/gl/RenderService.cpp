/*
 * Reads the drawable size once a frame, so that the drawing and the copy to the window agree on
 * it.
 */
#include "platform/render/gl/RenderService.h"

#include "platform/render/gl/Renderer.h"
#include "platform/render/gl/Window.h"

namespace sl {

void RenderService::render(Scene& scene) {
    if (!renderer_ || !window_) return;
    const glm::ivec2 size = window_->drawableSize();
    renderer_->render(scene, size);
    renderer_->present(size);
    window_->swap();
}

}  // namespace sl
