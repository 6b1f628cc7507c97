/*
 * Keeps a component's activation in step with its enabled flag and passes routine, destruction and
 * contact requests on. Routines and destruction are handled by the scene, reached through the
 * owner, so the component must be attached before these calls.
 */
#include "platform/core/Component.h"

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeName.h"

namespace sl {

Scene& Component::scene() const {
    return owner_->scene();
}

std::string Component::className() const {
    return typeName(typeid(*this));
}

bool Component::destroyPending() const {
    return destroyRequested_ || owner_->destroyPending_;
}

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Outside a scene only the flag is recorded; no hook runs.
    if (!owner_->inScene_) return;
    owner_->scene_->markOrderDirty();
    const bool wanted = created_ && enabled_ && owner_->active() && !destroyRequested_;
    if (wanted && !activated_) {
        // Set before the hook, so an onActivate() that disables its own component finds it active
        // and gets the matching onDeactivate().
        activated_ = true;
        onActivate();
    } else if (!wanted && activated_) {
        activated_ = false;
        scene().routines().stopOwnedBy(*this);
        onDeactivate();
    }
}

void Component::destroy() {
    scene().requestDestroy(*this);
}

RoutineId Component::startRoutine(Routine routine) {
    // A routine cannot outlive its object's activation, so starting one on an inactive object does
    // nothing, as it would stop at once.
    if (!enabled_ || destroyPending() || !owner_->active()) return 0;
    return scene().routines().start(*this, std::move(routine));
}

void Component::stopRoutine(RoutineId id) {
    scene().routines().stop(id);
}

void Component::stopRoutines() {
    scene().routines().stopOwnedBy(*this);
}

void Component::receiveContact(ContactKind kind, const Contact& contact) {
    if (!alive() || !activeAndEnabled()) return;
    switch (kind) {
        case ContactKind::CollisionBegin:
            onCollisionBegin(contact);
            break;
        case ContactKind::CollisionEnd:
            onCollisionEnd(contact);
            break;
        case ContactKind::TriggerBegin:
            onTriggerBegin(contact);
            break;
        case ContactKind::TriggerEnd:
            onTriggerEnd(contact);
            break;
    }
}

}  // namespace sl
