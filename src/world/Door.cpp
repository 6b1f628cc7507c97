#include "world/Door.h"

#include <climits>
#include <string>

#include "crowd/CrowdController.h"
#include "crowd/CrowdRoster.h"
#include "framework/NameCode.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/tween/TweenEngine.h"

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

// Member counts are small in play, but a level's numbers must not overflow into a negative count.
int clampCount(long long n) {
    return n > INT_MAX ? INT_MAX : (n < INT_MIN ? INT_MIN : static_cast<int>(n));
}

}  // namespace

void Door::init() {
    isTrigger_ = false;
    tmp = owner().childCount() > 0 ? owner().child(0).find<TextLabel>() : nullptr;
    if (const char* sign = signOf(doorMath); sign && tmp) tmp->setText(sign + std::to_string(count));
}

void Door::onFirstFrame() {
    if (isMove) move();
}

void Door::move() {
    // One pass per sequence, the next pass built when it ends: every pass starts from where the door
    // is, at one end of its run, so the door never snaps back to where it was authored.
    auto& tweens = scene().service<TweenEngine>();
    Ref<Door> self(this);
    quence = tweens.sequence();
    quence.appendWait(0.5f)
        .append(tweens.moveAxisTo(owner(), Axis::X, right ? -3.0f : 3.0f, 2.0f))
        .appendWait(0.5f)
        .append(tweens.moveAxisTo(owner(), Axis::X, right ? 3.0f : -3.0f, 2.0f))
        .onComplete([self] {
            if (self) self->move();
        });
}

void Door::onTriggerBegin(const Contact& contact) {
    auto* collider = dynamic_cast<Collider*>(contact.otherCollider.get());
    if (!collider || collider->owner().tag() != NameCode::CrowdMember || isTrigger_) return;
    if (!crowd || !crowd->crowdCtrl || crowd->crowdCtrl->crowdState != CrowdState::Jump) return;

    isTrigger_ = true;
    quence.kill();

    const long long N = static_cast<long long>(crowd->members.size());
    const long long n = count;
    // New members start where the member touching the door is, on the side nearest the door's foot.
    const glm::vec3 P = collider->closestPointOnBounds(owner().position() - glm::vec3(0.0f, 0.5f, 0.0f));
    switch (doorMath) {
        case DoorMath::Add:
            crowd->addPeopleByDoor(count, P);
            break;
        case DoorMath::Subtract:
            crowd->removePeopleByDoor(count);
            break;
        case DoorMath::Multiply:
            crowd->addPeopleByDoor(clampCount((n - 1) * N), P);
            break;
        case DoorMath::Divide: {
            const long long q = n == 0 ? 0 : N / n;
            crowd->removePeopleByDoor(clampCount((n - 1) * q));
            break;
        }
    }
}

}  // namespace sl
