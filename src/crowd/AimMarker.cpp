#include "crowd/AimMarker.h"

#include <algorithm>

#include "world/FinishPlatform.h"
#include "world/Stone.h"

namespace sl {

namespace {

bool isPlatform(const SceneObject& o) {
    return o.tag() == "Land" || o.tag() == "End";
}

}  // namespace

void AimMarker::onTriggerBegin(const Contact& contact) {
    SceneObject* other = contact.otherObject.get();
    if (!other || !isPlatform(*other)) return;
    std::erase(touching_, Ref<SceneObject>(other));
    touching_.emplace_back(other);
    settle();
}

// Leaving a platform puts the marker back over whatever it still touches, the finish as much as a
// stone: a marker pulled back from the finish over the water is over the water.
void AimMarker::onTriggerEnd(const Contact& contact) {
    SceneObject* other = contact.otherObject.get();
    if (!other) return;
    std::erase(touching_, Ref<SceneObject>(other));
    settle();
}

void AimMarker::settle() {
    std::erase_if(touching_, [](const Ref<SceneObject>& o) { return !o; });
    if (touching_.empty()) {
        isEnd = false;
        onLand = false;
        return;
    }
    SceneObject& under = *touching_.back();
    if (under.tag() == "Land") {
        land = under.find<Stone>();
        isEnd = false;
    } else {
        // The finish's aim collider sits on one of its fixed children.
        end = under.parent() ? under.parent()->find<FinishPlatform>() : nullptr;
        isEnd = true;
    }
    onLand = true;
}

}  // namespace sl
