/*
 * Checks a box's full edge lengths and stores them as half extents, for the constructor and
 * setSize alike.
 */
#include "platform/physics/BoxCollider.h"

#include <stdexcept>

namespace sl {
namespace {

ColliderShape box(const glm::vec3& size) {
    // Negated so that NaN, which fails the comparisons, is refused too.
    if (!(size.x > 0 && size.y > 0 && size.z > 0))
        throw std::invalid_argument("box collider: every edge must be positive");
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    s.halfExtents = size * 0.5f;
    return s;
}

}  // namespace

BoxCollider::BoxCollider(const glm::vec3& size) : Collider(box(size)) {}

void BoxCollider::setSize(const glm::vec3& size) {
    reshape(box(size));
}

}  // namespace sl
