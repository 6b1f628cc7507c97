/*
 * Builds the sphere shape for both the constructor and setRadius, so a bad radius throws before
 * reshape is called.
 */
#include "platform/physics/SphereCollider.h"

#include <stdexcept>

namespace sl {
namespace {

ColliderShape sphere(float radius) {
    // Put as a negation so that NaN, which fails every comparison, is refused too.
    if (!(radius > 0)) throw std::invalid_argument("sphere collider: radius must be positive");
    ColliderShape s;
    s.kind = ColliderShape::Kind::Sphere;
    s.radius = radius;
    return s;
}

}  // namespace

SphereCollider::SphereCollider(float radius) : Collider(sphere(radius)) {}

void SphereCollider::setRadius(float radius) {
    reshape(sphere(radius));
}

}  // namespace sl
