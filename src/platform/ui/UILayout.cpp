/*
 * Provides the canvas order and the object walk that layout, drawing and hit testing share, so
 * that what is drawn on top is also hit first. Layout fits each canvas to the screen and then
 * syncs the rectangles in it; the box and corner helpers read the result, so they need layoutUI()
 * to have run.
 */
#include "platform/ui/UILayout.h"

#include <algorithm>
#include <glm/mat4x4.hpp>

#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIRect.h"

namespace sl {
namespace {

void visitBelow(SceneObject& object, const std::function<void(SceneObject&)>& visit) {
    for (std::size_t i = 0; i < object.childCount(); ++i) {
        SceneObject& child = object.child(i);
        // Skipping a child skips its whole subtree. ownActive() is enough because the objects
        // above were checked on the way down; a nested canvas is left to its own turn in the
        // canvas list.
        if (!child.ownActive() || child.destroyPending() || child.find<Canvas>()) continue;
        visit(child);
        visitBelow(child, visit);
    }
}

}  // namespace

std::vector<Canvas*> canvasesInDrawOrder(const Scene& scene) {
    // The scene keeps the activated canvases listed: this runs several times a frame, and a walk
    // of a scene of thousands of objects for a handful of canvases cost more than the UI itself.
    std::vector<Canvas*> canvases;
    for (Component* c : scene.listed(typeid(Canvas)))
        if (!c->destroyPending()) canvases.push_back(static_cast<Canvas*>(c));
    std::sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortOrder() != b->sortOrder()) return a->sortOrder() < b->sortOrder();
        return a->owner().comesBefore(b->owner());
    });
    return canvases;
}

void forEachInCanvas(const Canvas& canvas, const std::function<void(SceneObject&)>& visit) {
    SceneObject& root = canvas.owner();
    if (!root.active() || root.destroyPending()) return;
    visit(root);
    visitBelow(root, visit);
}

void layoutUI(Scene& scene, glm::vec2 screenSize) {
    for (Canvas* canvas : canvasesInDrawOrder(scene)) {
        // The canvas is fitted before its rectangles are synced, and the walk visits parents
        // before children, so a rectangle is synced after those above it.
        canvas->fitTo(screenSize);
        forEachInCanvas(*canvas, [](SceneObject& object) {
            if (auto* rect = object.find<UIRect>()) rect->sync();
        });
    }
}

Box2 elementBox(const SceneObject& object) {
    if (const auto* canvas = object.find<Canvas>()) return canvas->box();
    if (const auto* rect = object.find<UIRect>()) return rect->localBox();
    return {};
}

std::array<glm::vec2, 4> screenCorners(const SceneObject& object, const Box2& box) {
    const glm::mat4 m = object.worldMatrix();
    auto at = [&m](float x, float y) { return glm::vec2(m * glm::vec4(x, y, 0.0f, 1.0f)); };
    // The corners follow the outline, so neighbours in the array share an edge, as the hit test
    // needs.
    return {at(box.min.x, box.min.y), at(box.max.x, box.min.y), at(box.max.x, box.max.y),
            at(box.min.x, box.max.y)};
}

Box2 screenBox(const SceneObject& object) {
    const auto corners = screenCorners(object, elementBox(object));
    // Encloses the element upright on the screen: a 100 by 100 square turned by 45 degrees gets a
    // box about 141 wide.
    Box2 out{corners[0], corners[0]};
    for (const glm::vec2& c : corners) {
        out.min = glm::min(out.min, c);
        out.max = glm::max(out.max, c);
    }
    return out;
}

glm::vec2 screenCenter(const SceneObject& object) {
    const glm::vec2 c = elementBox(object).center();
    return glm::vec2(object.transformPoint(glm::vec3(c, 0.0f)));
}

}  // namespace sl
