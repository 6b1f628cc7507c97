#include "framework/Pool.h"

#include "platform/core/Scene.h"

void Pool::Initialize(sl::SceneObject& holder) {
    queue.clear();
    if (!parent) parent = &holder;
    for (int i = 0; i < size; ++i) queue.emplace_back(&Copy());
}

sl::SceneObject& Pool::Copy() {
    sl::SceneObject& copy = parent->scene().instantiate(template_, parent.get());
    copy.setOwnActive(false);
    return copy;
}

void Pool::dropDestroyedAtHead() {
    while (!queue.empty() && !queue.front()) queue.pop_front();
}

sl::SceneObject& Pool::AvailableObject() {
    dropDestroyedAtHead();
    sl::SceneObject* chosen = nullptr;
    // "Free" means the copy's own flag is off, even when an inactive parent hides an active copy.
    const bool headFree = !queue.empty() && !queue.front()->ownActive();
    if (!queue.empty() && (repeat ? headFree : !headFree)) {
        chosen = queue.front().get();
        queue.pop_front();
    } else {
        chosen = &Copy();
    }
    queue.emplace_back(chosen);
    return *chosen;
}

sl::SceneObject& Pool::PreparedObject() {
    sl::SceneObject& o = AvailableObject();
    // Activated before it is placed: its activation hooks see its previous position.
    o.setOwnActive(true);
    return o;
}

sl::SceneObject& Pool::PreparedObject(const glm::vec3& pos) {
    sl::SceneObject& o = PreparedObject();
    o.setPosition(pos);
    return o;
}

sl::SceneObject& Pool::PreparedObject(const glm::vec3& pos, const glm::quat& rotation) {
    sl::SceneObject& o = PreparedObject(pos);
    o.setRotation(rotation);
    return o;
}

sl::SceneObject& Pool::PreparedObject(const glm::vec3& pos, const glm::quat& rotation,
                                      const glm::vec3& localScale) {
    sl::SceneObject& o = PreparedObject(pos, rotation);
    o.setLocalScale(localScale);
    return o;
}

void Pool::DesAll() {
    for (auto& o : queue)
        if (o) o->setOwnActive(false);
}
