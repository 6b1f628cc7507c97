/*
 * Hands one size to the screen, the UI and the pointer source in turn, skipping a service the
 * scene lacks or a null input.
 */
#include "app/FrameSize.h"

#include "platform/core/Scene.h"
#include "platform/input/SdlInputSource.h"
#include "platform/render/Screen.h"
#include "platform/ui/UIService.h"

namespace sl {

void followFrameSize(Scene& scene, SdlInputSource* input, glm::ivec2 size) {
    if (auto* screen = scene.findService<Screen>()) screen->setSize(size);
    if (auto* ui = scene.findService<UIService>()) ui->setScreenSize(size);
    if (input) input->setFrameSize(size);
}

}  // namespace sl
