#include "world/Door.h"

#include <string>

#include "framework/AudioManager.h"
#include "framework/NameCode.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/tween/TweenEngine.h"
#include "world/DoorGroup.h"
#include "world/PlayerCrowd.h"

namespace sl {

namespace {

const char* signOf(DoorMath math) {
    switch (math) {
        case DoorMath::Add:
            return "+";
        case DoorMath::Subtract:
            return "-";
        case DoorMath::Multiply:
            return "×";
        case DoorMath::Divide:
            return "÷";
    }
    return nullptr;
}

}  // namespace

void Door::onCreate() {
    used_ = false;
    label_ = owner().childCount() > 0 ? owner().child(0).find<TextLabel>() : nullptr;
    if (const char* sign = signOf(tuning_.operation); sign && label_)
        label_->setText(sign + std::to_string(tuning_.number));
}

void Door::onFirstFrame() {
    if (slides()) slide();
}

void Door::slide() {
    // One pass per sequence, the next pass built when it ends: every pass starts from where the door
    // is, at one end of its run, so the door never snaps back to where it was authored.
    auto& tweens = scene().service<TweenEngine>();
    Ref<Door> self(this);
    slide_ = tweens.sequence();
    const float first = tuning_.slidesToNegativeFirst ? -tuning_.travel : tuning_.travel;
    slide_.appendWait(tuning_.pause)
        .append(tweens.moveAxisTo(owner(), Axis::X, first, tuning_.slideTime))
        .appendWait(tuning_.pause)
        .append(tweens.moveAxisTo(owner(), Axis::X, -first, tuning_.slideTime))
        .onComplete([self] {
            if (self) self->slide();
        });
}

void Door::onTriggerBegin(const Contact& contact) {
    auto* collider = dynamic_cast<Collider*>(contact.otherCollider.get());
    if (!collider || collider->owner().tag() != NameCode::CrowdMember || used_) return;
    if (!crowd_ || !crowd_->isJumping()) return;
    // New members start where the member touching the door is, on the side nearest the door's foot.
    const glm::vec3 P = collider->closestPointOnBounds(owner().position() - glm::vec3(0.0f, 0.5f, 0.0f));
    if (group_) {
        // The group picks one of the doors touched in this step, once all its contacts are in.
        group_->propose(*this, collider->owner(), P);
        return;
    }
    apply(P);
}

void Door::apply(const glm::vec3& P) {
    used_ = true;
    slide_.kill();
    const DoorMath operation = tuning_.operation;
    const bool grows = operation == DoorMath::Add || operation == DoorMath::Multiply;
    AudioManager::effect(grows ? BuiltInClip::DoorGood : BuiltInClip::DoorBad);
    // The living crowd: members an earlier door of the same jump is taking out, or that fell or
    // died, are not counted again.
    const DoorChange change = doorChange(operation, tuning_.number, crowd_->livingCount());
    crowd_->lastDoor = {label_ ? label_->text() : std::string(), tuning_.colour, crowd_->lastDoor.serial + 1};
    if (change.added > 0)
        crowd_->addPeopleByDoor(change.added, P);
    else if (change.removed > 0)
        crowd_->removePeopleByDoor(change.removed);
}

}  // namespace sl
