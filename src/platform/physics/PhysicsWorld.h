// The physics world of a scene, a service: add it to the scene before objects with rigid bodies or
// colliders become active (colliders and bodies that activate with no world in the scene stay
// inert). Components find it with scene.service<PhysicsWorld>().
//
// Each physics step of the frame loop:
//   1. poses written by game code since the last step (tweens, teleports, re-parenting) are pushed
//      into the simulation, as are bodies, colliders and flags changed meanwhile;
//   2. the simulation advances by exactly one fixed step;
//   3. the poses of moving dynamic bodies are written back into their scene objects;
//   4. contacts that began or ended are found and handed to the components, after the step, to
//      live and active objects only. A collider that is deactivated, disabled or destroyed drops
//      its contacts silently: it gets no end, and nothing touching it hears of it again. Within a
//      step every end comes before every begin; a collision begin carries a contact point and
//      normal, ends and trigger contacts carry zeros.
//
// Contact rules: a pair reports trigger begin/end when either side is a trigger and at least one
// side has a rigid body (kinematic counts); it reports collision begin/end when neither side is a
// trigger and at least one side is a dynamic (non-kinematic) body. Colliders of the same body never
// meet. A pair touches while the shapes are no more than kTouchDistance apart.
//
// A kinematic body that nothing moved since the last step rests through the next one: it blocks
// and touches as before, but wakes none of the sleeping bodies it touches, so a crowd standing
// around it can sleep. Moved, it wakes what it pushes.
//
// A collider scaled to nothing (below 1e-4 on some axis) is out of the simulation until it grows
// back: it touches nothing and no query finds it. A body whose every collider is so waits outside
// too: physics neither moves it nor keeps the forces exerted on it meanwhile (code may still move
// it, and it keeps its velocity for its return).
#pragma once

#include <glm/vec3.hpp>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/Service.h"

namespace sl {

class Collider;
class RigidBody;

struct RayHit {
    Collider* collider = nullptr;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};  // of the surface hit, facing the ray's origin
    float distance = 0.0f;   // from the origin along the ray
};

// What the last physics step did and where its time went, for benchmarks and the debug overlay.
struct PhysicsStats {
    int bodies = 0;
    int colliders = 0;
    int touchingPairs = 0;
    int contactEvents = 0;       // begins and ends found (some may have been dropped on delivery)
    double syncSeconds = 0;      // pushing changes in
    double simulateSeconds = 0;  // the simulation's own step
    double pullSeconds = 0;      // writing poses back
    double contactSeconds = 0;   // finding begins/ends and delivering them
};

class PhysicsWorld : public Service {
  public:
    static constexpr float kTouchDistance = 0.005f;

    explicit PhysicsWorld(const glm::vec3& gravity = glm::vec3(0.0f, -9.81f, 0.0f));
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    glm::vec3 gravity() const;
    void setGravity(const glm::vec3& gravity);

    void physicsStep(Scene& scene, float step) override;

    // Queries see poses and changes written earlier in the same frame. Results stay valid until
    // the end of the frame (destruction is deferred to then).
    //
    // Every collider that overlaps the sphere, each once, in the order they joined the world.
    std::vector<Collider*> overlapSphere(const glm::vec3& center, float radius, bool includeTriggers = true,
                                         int layerMask = -1);
    // The nearest collider the ray meets within maxDistance. A ray that starts inside a collider
    // does not hit that collider. `direction` need not be normalised.
    std::optional<RayHit> raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                  bool includeTriggers = true, int layerMask = -1);

    const PhysicsStats& lastStepStats() const;

    struct Impl;

  private:
    friend class Collider;
    friend class RigidBody;

    std::unique_ptr<Impl> impl_;
};

}  // namespace sl
