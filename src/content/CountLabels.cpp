/*
 * Keeps number labels placed over the things they count. CountLabel does the shared work each late
 * frame: it asks the subclass's count for a number and a centre, glides there, rewrites the text
 * on a change and steers clear of the top bar. The subclasses supply the count, and the crowd's
 * label wraps that step with its pop and its fade.
 */
#include "content/CountLabels.h"

#include <cmath>
#include <glm/gtc/constants.hpp>
#include <string>

#include "crowd/CrowdController.h"
#include "platform/core/Scene.h"
#include "platform/core/StableMath.h"
#include "platform/render/Camera.h"
#include "platform/ui/TextLabel.h"
#include "presentation/TopBar.h"
#include "world/Boss.h"
#include "world/FinishPlatform.h"
#include "world/PlayerCrowd.h"

namespace sl {

namespace {

// With no active object it returns false before the division and leaves the centre untouched.
bool centreOfActive(const std::vector<Ref<SceneObject>>& objects, int& n, glm::vec3& centre) {
    glm::vec3 sum(0.0f);
    n = 0;
    for (const auto& o : objects)
        if (o && o->active()) {
            sum += o->position();
            ++n;
        }
    if (n == 0) return false;
    centre = sum / static_cast<float>(n);
    return true;
}

}  // namespace

void CountLabel::onFirstFrame() {
    label_ = owner().find<TextLabel>();
}

void CountLabel::onLateFrame() {
    if (!label_) return;
    int n = 0;
    glm::vec3 centre(0.0f);
    if (!count(n, centre)) {
        if (shown_) label_->setText("");
        shown_ = false;
        // No real count is -1, so the text is written again on reappearing, even for the same
        // number.
        lastCount_ = -1;
        return;
    }
    const glm::vec3 wanted = centre + glm::vec3(0, lift, 0);
    // Shown at once where it belongs; later it closes most of the gap within a fifth of a second.
    const float k = shown_ ? 1.0f - math::exp(-15.0f * scene().clock().delta()) : 1.0f;
    // The exponential leaves the same gap over a given time at any frame rate: at 60 frames a
    // second a step closes about 22%, and after 0.2 seconds about 5% is left.
    owner().setPosition(owner().position() + (wanted - owner().position()) * k);
    if (n != lastCount_) label_->setText(std::to_string(n));
    // Comes after the move and the new text, because both decide the box that is tested against
    // the bar.
    keepClearOfTopBar();
    lastCount_ = n;
    shown_ = true;
}

Box2 CountLabel::screenBox() const {
    const Camera* camera = Camera::main(scene());
    if (!label_ || !camera) return {};
    const Box2 text = label_->layout().bounds;
    const glm::vec3 scale = owner().lossyScale();
    const SceneObject& view = camera->owner();
    return projectedBox(*camera, owner().position(), view.right() * scale.x, view.up() * scale.y, text.min,
                        text.max);
}

void CountLabel::keepClearOfTopBar() {
    const TopBar* bar = TopBar::instance();
    const Camera* camera = Camera::main(scene());
    if (!bar || !camera) return;
    owner().setPosition(bar->keepClear(*camera, owner().position(), screenBox()));
}

// The scale is set before the base step, which measures the label with it, and the marker test
// comes last, when the label has its final position.
void CrowdCountLabel::onLateFrame() {
    const double now = scene().clock().time();
    if (crowd && crowd->lastDoor.serial != doorsSeen_) {
        doorsSeen_ = crowd->lastDoor.serial;
        popStart_ = now;
    }
    const float t = static_cast<float>(now - popStart_) / popSeconds;
    // Half a sine wave: at half of popSeconds the scale peaks at 1 + popGrowth, 1.5 by default,
    // and it is back at 1 by the end.
    const float grow = t >= 0 && t < 1 ? popGrowth * math::sin(glm::pi<float>() * t) : 0.0f;
    if (owner().localScale().x != 1 + grow) owner().setLocalScale(glm::vec3(1 + grow));
    CountLabel::onLateFrame();
    giveWayToTheMarker();
}

void CrowdCountLabel::giveWayToTheMarker() {
    TextLabel* text = label();
    const Camera* camera = Camera::main(scene());
    if (!text || !camera) return;
    bool under = false;
    if (controller && controller->isDragging() && controller->aimMarker()) {
        // The disc lies flat on the ground, so it is projected along the world's x and z axes; the
        // overlap is tested between screen boxes.
        const Box2 disc =
            projectedBox(*camera, controller->aimMarker()->owner().position(), glm::vec3(1, 0, 0),
                         glm::vec3(0, 0, 1), glm::vec2(-markerRadius), glm::vec2(markerRadius));
        const Box2 box = screenBox();
        under = disc.min.x < box.max.x && box.min.x < disc.max.x && disc.min.y < box.max.y &&
                box.min.y < disc.max.y;
    }
    const float opacity = under ? givenWayOpacity : 1.0f;
    glm::vec4 c = text->color();
    // The colour and outline are touched only when the opacity switches.
    if (c.a == opacity) return;
    c.a = opacity;
    text->setColor(c);
    glm::vec4 rim = text->outlineColor();
    rim.a = opacity * 0.95f;
    text->setOutline(rim, text->outlineWidth());
}

bool CrowdCountLabel::count(int& n, glm::vec3& centre) const {
    return crowd && centreOfActive(crowd->members, n, centre);
}

bool DefenderCountLabel::count(int& n, glm::vec3& centre) const {
    if (!finish) return false;
    if (finish->tuning().defenders == BossType::Crowd) return centreOfActive(finish->enemyCrowd(), n, centre);
    const SceneObject* boss = finish->boss().get();
    if (!boss || !boss->active()) return false;
    const Boss* fighter = boss->find<Boss>();
    if (!fighter || fighter->hp <= 0) return false;
    // Rounds up, so a boss with 0.2 hit points left still reads 1.
    n = static_cast<int>(std::ceil(fighter->hp));
    // Beside the bar, towards the screen's right; `lift` is measured from the boss's feet to it.
    const SceneObject* bar = boss->findChild("HealthBar");
    const glm::vec3 at = bar ? bar->position() : boss->position();
    const Camera* camera = Camera::main(scene());
    const glm::vec3 right = camera ? camera->owner().right() : glm::vec3(1, 0, 0);
    // The base class adds lift to the centre; taking it off here leaves the label level with the
    // bar.
    centre = at + right * besideBar - glm::vec3(0, lift, 0);
    return true;
}

}  // namespace sl
