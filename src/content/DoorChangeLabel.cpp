/*
 * Polls the crowd's last door notice and, when its serial changes, shows the text for a set time.
 * The position is worked out afresh each frame from the count's, so the label follows it.
 */
#include "content/DoorChangeLabel.h"

#include <algorithm>

#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/ui/TextLabel.h"
#include "world/PlayerCrowd.h"

namespace sl {

void DoorChangeLabel::onFirstFrame() {
    label_ = owner().find<TextLabel>();
}

void DoorChangeLabel::onLateFrame() {
    if (!label_ || !crowd) return;
    const double now = scene().clock().time();
    const PlayerCrowd::DoorNotice& door = crowd->lastDoor;
    // A second door during the display replaces the text and restarts the time.
    if (door.serial != doorsSeen_) {
        doorsSeen_ = door.serial;
        shownAt_ = now;
        label_->setText(door.text);
    }
    const float t = static_cast<float>(now - shownAt_) / seconds;
    if (t < 0 || t >= 1 || !count) {
        if (!label_->text().empty()) label_->setText("");
        return;
    }
    // Beside the count, moving with it, rising; it fades over its second half.
    const Camera* camera = Camera::main(scene());
    const glm::vec3 right = camera ? camera->owner().right() : glm::vec3(1, 0, 0);
    owner().setPosition(count->position() + right * beside + glm::vec3(0, rise * t, 0));
    // Opacity stays at 1 until t = 0.5, then falls evenly: 0.5 at t = 0.75.
    label_->setColor(glm::vec4(glm::vec3(door.colour), std::clamp(2.0f - 2.0f * t, 0.0f, 1.0f)));
}

}  // namespace sl
