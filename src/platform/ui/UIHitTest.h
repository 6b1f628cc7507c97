// Which UI element the pointer is over: the topmost pointer target at a screen point, and the
// button a press there goes to.
//
// Pointer targets are active images and texts marked as targets (images are by default) and
// active buttons (over their own object's rectangle). Later in draw order is on top: a later
// canvas, then later in hierarchy order. A press goes to the nearest enabled button on the target's
// object or above it, within its canvas, so an icon on a button presses the button; a target with
// no button above it just covers what lies beneath.
#pragma once

#include <glm/vec2.hpp>

namespace sl {

class Button;
class Scene;
class SceneObject;

struct UIHit {
    SceneObject* target = nullptr;  // null: the point is over no pointer target
    Button* button = nullptr;

    bool overUI() const { return target != nullptr; }
    // The button takes a click: it is active and interactable. A press on a button that is not
    // interactable is still over the UI, and clicks nothing.
    bool clickable() const;
};

// On the current layout (see layoutUI).
UIHit hitTestUI(const Scene& scene, glm::vec2 screenPoint);

}  // namespace sl
