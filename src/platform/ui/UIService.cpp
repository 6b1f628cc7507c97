/*
 * Turns the pointer's state into button clicks once per frame. frameStart() lays the UI out first,
 * because the hit tests need current positions, then feeds press() and release(), which share the
 * held button in pressed_, and runs the click handlers last. The screen queries lay out again, so
 * they also reflect changes made during the frame.
 */
#include "platform/ui/UIService.h"

#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/UILayout.h"

namespace sl {

glm::vec2 UIService::screenCenter(Scene& scene, const SceneObject& element) const {
    layoutUI(scene, glm::vec2(screenSize_));
    return sl::screenCenter(element);
}

Box2 UIService::screenBox(Scene& scene, const SceneObject& element) const {
    layoutUI(scene, glm::vec2(screenSize_));
    return sl::screenBox(element);
}

UIHit UIService::hitTest(Scene& scene, glm::vec2 screenPoint) const {
    layoutUI(scene, glm::vec2(screenSize_));
    return hitTestUI(scene, screenPoint);
}

void UIService::press(Scene& scene, glm::vec2 at) {
    const UIHit hit = hitTestUI(scene, at);
    pressOverUI_ = hit.overUI();
    pressed_ = hit.clickable() ? hit.button : nullptr;
}

void UIService::release(Scene& scene, glm::vec2 at, std::vector<Ref<Button>>& clicks) {
    Button* held = pressed_.get();
    // A release whose press hit no clickable button ends here.
    if (!held) return;
    held->setPressed(false);
    const UIHit hit = hitTestUI(scene, at);
    if (hit.button == held && hit.clickable()) clicks.emplace_back(held);
    pressed_.reset();
}

void UIService::frameStart(Scene& scene) {
    layoutUI(scene, glm::vec2(screenSize_));
    const Input* input = scene.findService<Input>();
    if (!input) return;

    std::vector<Ref<Button>> clicks;
    const glm::vec2 at = input->pointerPosition();
    if (input->pointerPressed() && input->pointerReleased()) {
        if (input->pointerHeld()) {
            // Up, then down again: the earlier press ended in this frame and a new one began.
            release(scene, at, clicks);
            press(scene, input->pressPosition());
        } else {
            // The press is tested where it began and the release where the pointer is now, so a
            // quick swipe off a button clicks nothing.
            press(scene, input->pressPosition());
            release(scene, at, clicks);
        }
    } else if (input->pointerPressed()) {
        press(scene, input->pressPosition());
    } else if (input->pointerReleased()) {
        release(scene, at, clicks);
    }

    // Tested after press and release, so a button pressed in this frame gets its pressed look at
    // once.
    const UIHit now = hitTestUI(scene, at);
    pointerOverUI_ = now.overUI();
    if (Button* held = pressed_.get()) {
        // A button disabled while held is dropped, and the later release finds nothing to click.
        if (!input->pointerHeld() || !held->activeAndEnabled()) {
            held->setPressed(false);
            pressed_.reset();
        } else {
            held->setPressed(now.button == held);
        }
    }

    // After the bookkeeping, so a handler that changes the UI sees it settled.
    for (const Ref<Button>& button : clicks)
        if (Button* b = button.get()) b->click();
}

}  // namespace sl
