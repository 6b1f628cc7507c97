/*
 * Checks radius and height and builds the capsule for the constructor and both setters.
 */
#include "platform/physics/CapsuleCollider.h"

#include <algorithm>
#include <stdexcept>

namespace sl {
namespace {

ColliderShape capsule(float radius, float height) {
    if (!(radius > 0)) throw std::invalid_argument("capsule collider: radius must be positive");
    if (!(height >= 0)) throw std::invalid_argument("capsule collider: height must not be negative");
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.radius = radius;
    // The raised height is what gets stored: radius 1 with height 1 keeps height 2, and a later
    // setRadius(0.25) starts from that 2.
    s.height = std::max(height, 2.0f * radius);
    return s;
}

}  // namespace

CapsuleCollider::CapsuleCollider(float radius, float height) : Collider(capsule(radius, height)) {}

void CapsuleCollider::setRadius(float radius) {
    reshape(capsule(radius, height()));
}

void CapsuleCollider::setHeight(float height) {
    reshape(capsule(radius(), height));
}

}  // namespace sl
