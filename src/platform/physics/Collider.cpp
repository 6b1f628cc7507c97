/*
 * Holds a collider's geometry and settings and reports changes to the physics world. onActivate
 * registers it with the scene's PhysicsWorld, if there is one, and keeps the record in native_;
 * onDeactivate removes it. The setters always change the local fields, and touch the record only
 * while native_ is set. bounds needs no world: it works from the object's current transform.
 */
#include "platform/physics/Collider.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat3x3.hpp>

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/PhysicsNative.h"

namespace sl {

// Works on a copy, so the unscaled shape survives later scale changes. A sphere stays round and
// takes the largest factor: radius 0.5 under scale (1, 3, 2) becomes 1.5.
ColliderShape scaledShape(const ColliderShape& s, const glm::vec3& k) {
    ColliderShape r = s;
    switch (s.kind) {
        case ColliderShape::Kind::Sphere:
            r.radius = s.radius * std::max({k.x, k.y, k.z});
            break;
        case ColliderShape::Kind::Capsule:
            // The ends stay round: the radius follows the wider of the two cross axes.
            r.radius = s.radius * std::max(k.x, k.z);
            // Never shorter than its two caps: radius 0.5 and height 2 under scale (3, 1, 1) give
            // radius 1.5 and height 3. bounds relies on this when it subtracts the radius from
            // half the height.
            r.height = std::max(s.height * k.y, 2.0f * r.radius);
            break;
        case ColliderShape::Kind::Box:
            r.halfExtents = s.halfExtents * k;
            break;
        case ColliderShape::Kind::ConvexHull:
            for (glm::vec3& p : r.points) p *= k;
            break;
    }
    return r;
}

Collider::~Collider() {
    // Only scene teardown gets here while registered (every other path deactivates first); the
    // world outlives the objects then, and the record is merely let go.
    if (native_) world_->impl_->removeCollider(native_);
}

void Collider::setTrigger(bool trigger) {
    if (trigger_ == trigger) return;
    trigger_ = trigger;
    if (native_) world_->impl_->markCollider(native_);
}

void Collider::setCenter(const glm::vec3& center) {
    center_ = center;
    if (native_)
        world_->impl_->seenStamp(*native_) = ~std::uint64_t(0);  // pushed like a pose written by code
}

void Collider::reshape(ColliderShape shape) {
    shape_ = std::move(shape);
    if (!native_) return;
    // Sets a change of geometry apart from a change of settings; setTrigger marks the collider
    // without this flag.
    native_->shapeStale = true;
    world_->impl_->markCollider(native_);
}

Bounds Collider::bounds() const {
    const SceneObject& o = owner();
    const ColliderShape s = scaledShape(shape_, glm::abs(o.lossyScale()));
    const glm::vec3 c = o.transformPoint(center_);
    const glm::mat3 r = glm::mat3_cast(o.rotation());  // r[i] = the local axis i in world space
    glm::vec3 extent(0.0f);
    switch (s.kind) {
        case ColliderShape::Kind::Sphere:
            extent = glm::vec3(s.radius);
            break;
        case ColliderShape::Kind::Capsule:
            // Half the line between the cap centres, turned into world space, plus the radius on
            // each axis. Height 2 and radius 0.5 give (0.5, 1, 0.5) upright and (1, 0.5, 0.5)
            // lying along x.
            extent = glm::abs(r[1]) * (0.5f * s.height - s.radius) + glm::vec3(s.radius);
            break;
        case ColliderShape::Kind::Box:
            // Adds up how far each half edge reaches along the world axes: a unit cube turned 45
            // degrees about y extends about 0.707 along x and z.
            extent = glm::abs(r[0]) * s.halfExtents.x + glm::abs(r[1]) * s.halfExtents.y +
                     glm::abs(r[2]) * s.halfExtents.z;
            break;
        case ColliderShape::Kind::ConvexHull: {
            // Starts at a real point so the box does not stretch to the world origin. The hull
            // needs at least one point, as front() on an empty vector is undefined.
            Bounds b{c + r * s.points.front(), c + r * s.points.front()};
            for (const glm::vec3& p : s.points) {
                const glm::vec3 w = c + r * p;
                b.min = glm::min(b.min, w);
                b.max = glm::max(b.max, w);
            }
            return b;
        }
    }
    return Bounds{c - extent, c + extent};
}

glm::vec3 Collider::closestPointOnBounds(const glm::vec3& point) const {
    return bounds().closestPoint(point);
}

RigidBody* Collider::attachedBody() const {
    return native_ && native_->body ? native_->body->owner : nullptr;
}

void Collider::onActivate() {
    world_ = scene().findService<PhysicsWorld>();
    if (world_) native_ = world_->impl_->addCollider(*this);
}

void Collider::onDeactivate() {
    if (!native_) return;
    world_->impl_->removeCollider(native_);
    // Cleared so that the destructor does not remove the same record again.
    native_ = nullptr;
}

}  // namespace sl
