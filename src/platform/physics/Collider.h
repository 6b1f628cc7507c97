// The shape of a scene object for the physics world: what it touches, what it overlaps as a
// trigger, what queries find. The concrete shapes are SphereCollider, CapsuleCollider, BoxCollider
// and ConvexHullCollider.
//
// A collider moves with the nearest active RigidBody on its object or above it; with none it stands
// still unless game code moves its object. A body is simulated with one of its colliders as its
// shape: the oldest on its own object, else the oldest below it. Its other colliders are carried
// along (placed where the body was at the start of each step), report contacts by the body's rules,
// and push other bodies without being pushed back: fine for sensors and for the parts of kinematic
// obstacles, not for building a heavy dynamic body out of several parts.
//
// Contact hooks (collision and trigger begin/end) reach every active component on the collider's
// object and, when the collider sits below its body's object, every active component on the body's
// object too. Each pair of colliders is its own contact: a body touching a wall with two colliders
// hears two begins.
#pragma once

#include <glm/vec3.hpp>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/physics/Bounds.h"
#include "platform/physics/PhysicsWorld.h"

namespace sl {

class RigidBody;
struct ColliderNative;

// The geometry in the collider's own frame, before its object's scale is applied.
struct ColliderShape {
    enum class Kind { Sphere, Capsule, Box, ConvexHull };
    Kind kind = Kind::Sphere;
    float radius = 0.5f;            // sphere, capsule
    float height = 2.0f;            // capsule: end to end, along the local y axis
    glm::vec3 halfExtents{0.5f};    // box
    std::vector<glm::vec3> points;  // convex hull
};

class Collider : public Component {
  public:
    ~Collider() override;

    // A trigger reports overlaps and pushes nothing. It can be switched at any time.
    bool trigger() const { return trigger_; }
    void setTrigger(bool trigger);

    // Offset of the shape from its object's origin, in the object's local frame.
    glm::vec3 center() const { return center_; }
    void setCenter(const glm::vec3& center);

    // The world-space box around the shape where its object stands now.
    Bounds bounds() const;
    // The point of bounds() nearest to `point` (the point itself when inside).
    glm::vec3 closestPointOnBounds(const glm::vec3& point) const;

    const ColliderShape& shape() const { return shape_; }
    // The body this collider moves with as of the last physics update (step or query); null when it
    // stands alone or is not in a world.
    RigidBody* attachedBody() const;

  protected:
    explicit Collider(ColliderShape shape) : shape_(std::move(shape)) {}
    // Subclasses call this after changing the geometry.
    void reshape(ColliderShape shape);

    void onActivate() override;
    void onDeactivate() override;

  private:
    friend class PhysicsWorld;
    friend struct PhysicsWorld::Impl;
    ColliderShape shape_;
    glm::vec3 center_{0.0f};
    bool trigger_ = false;
    PhysicsWorld* world_ = nullptr;
    ColliderNative* native_ = nullptr;  // owned by the world; set while registered
};

}  // namespace sl
