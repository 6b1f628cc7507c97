/*
 * Keeps the arrow image placed and turned every frame, once init has run and a player has been
 * set. Each frame the world positions of target and player go through the main camera to screen
 * pixels, then through the UI camera into the canvas's own flat space, where all the geometry is
 * done. The line between the two points is tested against the four canvas edges that init stored,
 * and the result sets the anchored position and the rotation. The border is measured only in init,
 * so a canvas that changes size needs another init.
 */
#include "presentation/UIArrow.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include "framework/UIManager.h"
#include "platform/core/Scene.h"
#include "platform/core/StableMath.h"
#include "platform/ui/UIRect.h"
#include "presentation/UICameraController.h"

namespace sl {

void UIArrow::init(SceneObject& target_) {
    canvas = nullptr;
    if (UIManager* root = UIManager::instance()) canvas = root->owner().find<Canvas>();
    if (!canvas) canvas = UIRect::canvasOf(owner());
    cam = nullptr;
    if (UICameraController* ui = UICameraController::instance()) cam = ui->uiCamera;
    if (!cam) cam = Camera::ui(scene());
    find = owner().find<Image>();
    target = &target_;
    points.clear();
    const glm::vec2 size = canvas ? canvas->size() : glm::vec2(0.0f);
    const float w = size.x, h = size.y;
    points = {{-w / 2, -h / 2, 0}, {w / 2, -h / 2, 0}, {w / 2, h / 2, 0}, {-w / 2, h / 2, 0}};
    isInit = true;
}

// The depth along the camera's forward direction decides the case. A point at depth -10 is moved
// 10.1 forward and ends 0.1 in front of the camera plane, with its sideways offset kept.
glm::vec2 UIArrow::worldToScreenPointProjected(const Camera& camera, const glm::vec3& worldPos) {
    const SceneObject& eye = camera.owner();
    const glm::vec3 forward = eye.forward();
    const float a = glm::dot(forward, worldPos - eye.position());
    const glm::vec3 p = a <= 0 ? worldPos - forward * a * 1.01f : worldPos;
    return glm::vec2(camera.worldToScreenPoint(p));
}

bool UIArrow::segmentsIntersection(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c,
                                   const glm::vec3& d, glm::vec3& IntrPos) {
    // In double: a point just in front of the camera plane projects millions of pixels away, and
    // the products of the two side tests would overflow a float.
    const double ax = a.x, ay = a.y, bx = b.x, by = b.y, cx = c.x, cy = c.y, dx = d.x, dy = d.y;
    const double ux = bx - ax, uy = by - ay;
    const double side1 = ux * (cy - ay) - uy * (cx - ax);
    const double side2 = ux * (dy - ay) - uy * (dx - ax);
    // Opposite signs mean that c and d lie on different sides of line a–b; a product of 0 means
    // that an end touches the line or the segments are parallel.
    if (side1 * side2 >= 0) return false;
    const double vx = dx - cx, vy = dy - cy;
    const double sideA = (ay - cy) * vx - (ax - cx) * vy;
    const double sideB = (by - cy) * vx - (bx - cx) * vy;
    if (sideA * sideB >= 0) return false;
    // The divisor cannot be 0 here, since parallel segments have already failed the side tests.
    // For a (0, 0), b (10, 0), c (4, -2), d (4, 2), t is -16 / -40 = 0.4 and the crossing is (4,
    // 0).
    const double t = ((ax - cx) * vy - (ay - cy) * vx) / (uy * vx - ux * vy);
    IntrPos = glm::vec3(static_cast<float>(ax + ux * t), static_cast<float>(ay + uy * t), 0.0f);
    return true;
}

// Sets the shortest turn from `lookAxis` to `dir` as the whole world rotation, replacing the old
// one. A direction or axis of almost no length leaves the rotation as it was.
void UIArrow::uiLookAt(SceneObject& transform, const glm::vec3& dir, const glm::vec3& lookAxis) {
    if (glm::length(dir) < 1e-6f || glm::length(lookAxis) < 1e-6f) return;
    const glm::vec3 from = glm::normalize(lookAxis), to = glm::normalize(dir);
    const float cosine = glm::dot(from, to);
    glm::vec3 axis = glm::cross(from, to);
    if (glm::length(axis) < 1e-6f) {
        if (cosine > 0) {
            transform.setRotation(glm::quat(1, 0, 0, 0));
            return;
        }
        // Half a turn: about the screen's normal where it can be, so a UI image never shows its back.
        axis = std::abs(from.z) < 0.9f ? glm::vec3(0, 0, 1) : glm::vec3(1, 0, 0);
        // Taking out the part along `from` makes the axis perpendicular to it, so the half turn
        // ends exactly opposite.
        axis = glm::normalize(axis - from * glm::dot(axis, from));
        transform.setRotation(math::angleAxis(glm::pi<float>(), axis));
        return;
    }
    // Rounding can push the cosine just past 1, where the arc cosine is undefined, hence the
    // clamp.
    transform.setRotation(math::angleAxis(math::acos(glm::clamp(cosine, -1.0f, 1.0f)), glm::normalize(axis)));
}

glm::vec3 UIArrow::toCanvas(glm::vec2 screen) const {
    const glm::vec3 world = cam->screenToWorldPoint(glm::vec3(screen, 0.0f));
    glm::vec3 local = canvas->owner().inverseTransformPoint(world);
    local.z = 0;
    return local;
}

void UIArrow::onFrame() {
    if (!isInit || !target || !player || !canvas || !cam) return;
    const Camera* main = Camera::main(scene());
    if (!main) return;
    const glm::vec3 t = toCanvas(worldToScreenPointProjected(*main, target->position()));
    const glm::vec3 p = toCanvas(worldToScreenPointProjected(*main, player->position()));

    // With both points inside the border no edge is crossed and the arrow stays on the target. On
    // a 200 by 100 canvas with the player at the centre and the target at (300, 0), the right edge
    // gives (100, 0).
    glm::vec3 at = t;
    for (std::size_t i = 0; i < points.size(); ++i) {
        glm::vec3 crossing;
        if (segmentsIntersection(t, p, points[i], points[(i + 1) % points.size()], crossing)) {
            at = crossing;
            break;
        }
    }
    SceneObject& arrow = find ? find->owner() : owner();
    if (UIRect* rect = arrow.find<UIRect>()) rect->setAnchoredPosition(glm::vec2(at));
    // The direction uses the target's real point, not the border point. The axis (0, -1, 0) means
    // that the unturned image points down.
    uiLookAt(arrow, t - p, glm::vec3(0, -1, 0));
}

}  // namespace sl
