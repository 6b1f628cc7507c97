/*
 * Maps a world point through the main camera to a place on the UI root, uses that to move a 3D
 * object into the UI, and turns a 2D direction into a heading.
 */
#include "framework/TransformTools.h"

#include <cmath>
#include <numbers>
#include <sstream>
#include <stdexcept>

#include "framework/NameCode.h"
#include "framework/UIManager.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/StableMath.h"
#include "platform/render/Camera.h"
#include "platform/ui/UIRect.h"

namespace sl {

namespace {

std::string vectorText(const glm::vec3& v) {
    std::ostringstream out;
    out << '(' << v.x << ", " << v.y << ", " << v.z << ')';
    return out.str();
}

UIManager& uiRoot() {
    UIManager* root = UIManager::instance();
    if (!root) throw std::logic_error("TransformTools: no UI root");
    return *root;
}

}  // namespace

glm::vec2 TransformTools::worldPosToUI(const glm::vec3& worldPos) {
    UIManager& root = uiRoot();
    const Camera* camera = Camera::main(root.scene());
    if (!camera) throw std::logic_error("TransformTools: no main camera");
    const glm::vec3 p = camera->worldToScreenPoint(worldPos);
    const glm::vec2 screen = camera->screenSize();
    const glm::vec2 size = UIRect::boxOf(root.owner()).size();
    // The offset from the screen's centre, as a share of the screen, is scaled to the root's box:
    // x 750 on a screen 1000 wide with a box 500 wide gives 250 / 1000 * 500 = 125.
    return {(p.x - screen.x * 0.5f) / screen.x * size.x, (p.y - screen.y * 0.5f) / screen.y * size.y};
}

void TransformTools::convertToUIRect(SceneObject& selfTransform, const glm::vec3&, const glm::vec3& scale,
                                     const glm::vec3& rotation) {
    Log::debug("transform", "scale:" + vectorText(scale));
    Log::debug("transform", "rotation:" + vectorText(rotation));
    // Read before the re-parenting, while the object still stands at its place in the world. A
    // missing UI root or camera also throws here, before the object is changed.
    const glm::vec2 at = worldPosToUI(selfTransform.position());
    selfTransform.setParent(&uiRoot().owner());
    selfTransform.setLayer(NameCode::LayerUI);
    const glm::vec3 zero(0.0f);
    // The default applies only when all three components are zero; (0, 0, 1) is used as given.
    selfTransform.setLocalScale(scale == zero ? glm::vec3(100.0f) : scale);
    selfTransform.setLocalRotation(quatFromEuler(rotation == zero ? glm::vec3(33, 142, -19) : rotation));
    UIRect* rect = selfTransform.find<UIRect>();
    if (!rect) rect = &selfTransform.add<UIRect>();
    // Set after the parent, since an anchored position is relative to it.
    rect->setAnchoredPosition3D({at.x, at.y, 0.0f});
}

double TransformTools::calculateAngle(float x, float y) {
    double a = math::atan2(static_cast<double>(y), static_cast<double>(x));
    // Lifts the lower half-plane above π, so the angle keeps growing past (-1, 0): (1, -1) goes
    // from -45 to 315 degrees and returns 225, while (1, 0) returns -90.
    if (a < 0 && a > -std::numbers::pi) a += 2 * std::numbers::pi;
    return a * 180.0 / std::numbers::pi - 90.0;
}

}  // namespace sl
