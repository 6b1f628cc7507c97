#include "platform/render/VirtualCamera.h"

#include <cmath>

#include "platform/core/Scene.h"
#include "platform/core/StableMath.h"
#include "platform/render/Camera.h"
#include "platform/render/LiveSet.h"

namespace sl {
namespace {

// Exponential approach: frame-rate independent, and after `seconds` only e^-3 (5 %) of the gap
// is left.
float approach(float from, float to, float seconds, float dt) {
    if (seconds <= 0.0f) return to;
    return to + (from - to) * math::exp(-3.0f * dt / seconds);
}

}  // namespace

VirtualCamera::~VirtualCamera() {
    LiveSet<VirtualCamera>::remove(this);
}

void VirtualCamera::onActivate() {
    LiveSet<VirtualCamera>::add(this);
    // Coming back (after a pan, or with a new level) the rig takes the camera at once rather than
    // swooping in from wherever it was parked.
    snap_ = true;
}

void VirtualCamera::onDeactivate() {
    LiveSet<VirtualCamera>::remove(this);
}

void VirtualCamera::onLateFrame() {
    updateRig(scene().clock().delta());
}

Lens VirtualCamera::lens() const {
    Lens l;
    l.fieldOfView = fieldOfView;
    l.nearClip = nearClip;
    l.farClip = farClip;
    l.orthographic = orthographic;
    l.orthographicSize = orthographicSize;
    return l;
}

bool VirtualCamera::driving() const {
    if (!activeAndEnabled()) return false;
    const VirtualCamera* best = nullptr;
    LiveSet<VirtualCamera>::forScene(scene(), [&](VirtualCamera& v) {
        if (v.activeAndEnabled() && (!best || v.priority >= best->priority)) best = &v;
    });
    return best == this;
}

void VirtualCamera::updateRig(float dt) {
    if (!driving()) return;
    SceneObject& rig = owner();
    SceneObject* target = follow.get();
    if (target != lastFollow_) {
        // A new target (a new level's crowd) is framed at once.
        lastFollow_ = target;
        snap_ = true;
    }
    if (target) {
        const glm::vec3 wanted = target->position() + followOffset * distanceScale + framingShift;
        glm::vec3 p = rig.position();
        if (snap_) {
            p = wanted;
        } else {
            for (int i = 0; i < 3; ++i) p[i] = approach(p[i], wanted[i], damping[i], dt);
        }
        rig.setPosition(p);
    }
    snap_ = false;
    if (SceneObject* aim = lookAtTarget.get()) rig.lookAt(aim->position());

    Camera* camera = Camera::main(scene());
    if (!camera) return;
    camera->owner().setPosition(rig.position());
    camera->owner().setRotation(rig.rotation());
    camera->lens = lens();
}

}  // namespace sl
