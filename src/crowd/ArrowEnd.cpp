/*
 * Tells a stone from the finish by the tag of the object entered, and keeps a reference to the
 * component found on it or, for the finish, on its parent.
 */
#include "crowd/ArrowEnd.h"

#include "platform/core/SceneObject.h"
#include "world/End.h"
#include "world/Stone.h"

void ArrowEnd::onTriggerBegin(const sl::Contact& contact) {
    sl::SceneObject* other = contact.otherObject.get();
    if (!other) return;
    if (other->tag() == "Land") {
        land = other->find<Stone>();
        isEnd = false;
        onLand = true;
    } else if (other->tag() == "End") {
        // The finish's aim collider sits on one of its fixed children.
        end = other->parent() ? other->parent()->find<End>() : nullptr;
        isEnd = true;
        onLand = true;
    }
}

void ArrowEnd::onTriggerEnd(const sl::Contact& contact) {
    const sl::SceneObject* other = contact.otherObject.get();
    if (other && other->tag() == "Land") onLand = false;
}
