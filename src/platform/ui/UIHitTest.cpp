/*
 * Finds the element under a point by going through the draw order backwards: canvases from last to
 * first, and within each the targets from last to first, stopping at the first whose transformed
 * rectangle holds the point. From that target it climbs the parents to find the button that takes
 * the press.
 */
#include "platform/ui/UIHitTest.h"

#include <array>
#include <cmath>
#include <vector>

#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UILayout.h"

namespace sl {
namespace {

float cross(glm::vec2 a, glm::vec2 b) {
    return a.x * b.y - a.y * b.x;
}

// Inside a convex quad of either winding; a quad squashed flat (scale 0) holds nothing.
bool inside(const std::array<glm::vec2, 4>& q, glm::vec2 p) {
    // Twice the signed area, from the diagonals: 100 by 50 gives 10000, positive when the corners
    // run anticlockwise. Each edge below must agree with its sign; a point exactly on an edge
    // gives 0 and counts as inside.
    const float area = cross(q[2] - q[0], q[3] - q[1]);
    if (std::abs(area) < 1e-6f) return false;
    for (std::size_t i = 0; i < 4; ++i) {
        const float side = cross(q[(i + 1) % 4] - q[i], p - q[i]);
        if (side * area < 0) return false;
    }
    return true;
}

bool isTarget(const SceneObject& object) {
    for (std::size_t i = 0; i < object.componentCount(); ++i) {
        const Component& c = object.component(i);
        if (!c.enabled() || c.destroyPending()) continue;
        if (const auto* image = dynamic_cast<const Image*>(&c); image && image->pointerTarget()) return true;
        if (const auto* text = dynamic_cast<const Text*>(&c); text && text->pointerTarget()) return true;
        if (dynamic_cast<const Button*>(&c)) return true;
    }
    return false;
}

Button* nearestButton(SceneObject& target, const SceneObject& canvasRoot) {
    for (SceneObject* o = &target; o; o = o->parent()) {
        if (auto* button = o->find<Button>(); button && button->enabled()) return button;
        // Checked after the lookup, so a button on the canvas object itself still counts. A
        // disabled button is passed over and the climb goes on.
        if (o == &canvasRoot) break;
    }
    return nullptr;
}

}  // namespace

bool UIHit::clickable() const {
    return button && button->activeAndEnabled() && button->interactable();
}

UIHit hitTestUI(const Scene& scene, glm::vec2 screenPoint) {
    const std::vector<Canvas*> canvases = canvasesInDrawOrder(scene);
    for (auto c = canvases.rbegin(); c != canvases.rend(); ++c) {
        std::vector<SceneObject*> targets;
        forEachInCanvas(**c, [&targets](SceneObject& object) {
            if (isTarget(object)) targets.push_back(&object);
        });
        for (auto t = targets.rbegin(); t != targets.rend(); ++t)
            if (inside(screenCorners(**t, elementBox(**t)), screenPoint))
                return {*t, nearestButton(**t, (*c)->owner())};
    }
    return {};
}

}  // namespace sl
