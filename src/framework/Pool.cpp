/*
 * Keeps a pool's copies in a queue and judges by its head whether to reuse a copy or make another.
 * The chosen copy goes to the tail, so the head is the one handed out longest ago. The
 * preparedObject overloads build on each other: activate, then position, rotation and scale.
 */
#include "framework/Pool.h"

#include "platform/core/Scene.h"

namespace sl {

void Pool::initialize(SceneObject& holder) {
    queue.clear();
    // A parent set beforehand wins over the holder; copy() needs one of them, so this precedes the
    // loop.
    if (!parent) parent = &holder;
    for (int i = 0; i < size; ++i) queue.emplace_back(&copy());
}

SceneObject& Pool::copy() {
    SceneObject& copy = parent->scene().instantiate(template_, parent.get());
    copy.setOwnActive(false);
    return copy;
}

void Pool::dropDestroyedAtHead() {
    while (!queue.empty() && !queue.front()) queue.pop_front();
}

// Looks at the head alone, even if a later copy would fit. With repeat on and A and B both free,
// two calls give A then B; a third while A is active makes C, leaving A, B, C.
SceneObject& Pool::availableObject() {
    dropDestroyedAtHead();
    SceneObject* chosen = nullptr;
    // "Free" means the copy's own flag is off, even when an inactive parent hides an active copy.
    const bool headFree = !queue.empty() && !queue.front()->ownActive();
    if (!queue.empty() && (repeat ? headFree : !headFree)) {
        chosen = queue.front().get();
        queue.pop_front();
    } else {
        chosen = &copy();
    }
    queue.emplace_back(chosen);
    return *chosen;
}

SceneObject& Pool::preparedObject() {
    SceneObject& o = availableObject();
    // Activated before it is placed: its activation hooks see its previous position.
    o.setOwnActive(true);
    return o;
}

SceneObject& Pool::preparedObject(const glm::vec3& pos) {
    SceneObject& o = preparedObject();
    o.setPosition(pos);
    return o;
}

SceneObject& Pool::preparedObject(const glm::vec3& pos, const glm::quat& rotation) {
    SceneObject& o = preparedObject(pos);
    o.setRotation(rotation);
    return o;
}

SceneObject& Pool::preparedObject(const glm::vec3& pos, const glm::quat& rotation,
                                  const glm::vec3& localScale) {
    SceneObject& o = preparedObject(pos, rotation);
    o.setLocalScale(localScale);
    return o;
}

void Pool::despawnAll() {
    for (auto& o : queue)
        if (o) o->setOwnActive(false);
}

}  // namespace sl
