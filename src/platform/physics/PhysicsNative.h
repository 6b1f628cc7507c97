// Inside the physics module only: the simulation-side records behind bodies and colliders, and the
// world's private state. Nothing outside src/platform/physics includes this header.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "platform/physics/Collider.h"
#include "platform/physics/ContactGroupSolver.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"

namespace sl {

class SceneObject;

inline btVector3 toBt(const glm::vec3& v) {
    return btVector3(v.x, v.y, v.z);
}
inline glm::vec3 toGlm(const btVector3& v) {
    return glm::vec3(v.x(), v.y(), v.z());
}
inline btQuaternion toBt(const glm::quat& q) {
    return btQuaternion(q.x, q.y, q.z, q.w);
}
inline glm::quat toGlm(const btQuaternion& q) {
    return glm::quat(q.w(), q.x(), q.y(), q.z());
}

// How a collider moves, as far as the contact rules care.
enum class Mobility : std::uint8_t { Fixed, Kinematic, Dynamic };

struct BodyNative;

// One per registration of a collider: a collider that is deactivated and activated again gets a
// fresh record, hence fresh contacts.
struct ColliderNative {
    Collider* owner = nullptr;  // null once the component is gone
    std::uint32_t serial = 0;   // order of joining the world; never reused
    std::uint32_t slot = 0;     // index in Impl::slots, which contact records refer to
    std::size_t liveIndex = 0;
    std::shared_ptr<btCollisionShape> shape;  // spheres and capsules shared with their likes
    glm::vec3 builtScale{0.0f};
    // Its own simulation object, used unless it is its body's shape (then the body's is used).
    btCollisionObject alone;
    btCollisionObject* placed = nullptr;  // what stands in the simulation for it now
    BodyNative* body = nullptr;
    // Its body sits on its own object: wherever the object goes, the body stays the same. Kept
    // with `body`, so that finding the few poses written in a step reads no body record.
    bool onBodyObject = false;
    bool primary = false;  // its shape is the body's shape
    // Roles as of its last placing; the pair filter and the contact diff read these.
    bool trigger = false;
    Mobility mobility = Mobility::Fixed;
    bool teleported = false;  // pose written since the last step: cached contact points are stale
    // Following a body: placed or moved since the last step, so awake for the next one (see
    // Impl::restStillKinematics).
    bool stirred = false;
    // Scaled to nothing (a member a door has just made, still waiting to grow): it stays out of
    // the simulation, so it touches nothing and no query finds it. Without this a door's hundreds
    // of newcomers, all at one point, make a pair for every two.
    bool vanished = false;
    bool dead = false;
    bool dirty = false;        // to be (re)placed at the next flush
    bool attachStale = false;  // its body must be looked up again at the next flush
    bool shapeStale = true;
    bool listedFollowing = false;  // on Impl::followingColliders
};

// One per registration of a rigid body.
struct BodyNative {
    explicit BodyNative(RigidBody& body)
        : owner(&body), rb(btRigidBody::btRigidBodyConstructionInfo(body.mass(), nullptr, &empty)) {}

    RigidBody* owner;
    std::size_t liveIndex = 0;
    btEmptyShape empty;  // the shape while no collider gives it one
    btRigidBody rb;
    ColliderNative* primary = nullptr;
    std::vector<ColliderNative*> colliders;
    btTransform offset = btTransform::getIdentity();  // from the body object's frame to rb's
    bool plainOffset = true;  // offset is the identity: the shape sits at the object's origin
    std::uint64_t seenStamp = ~std::uint64_t(0);  // used while it has no primary collider
    bool listedWithoutShape = false;              // on Impl::bodiesWithoutShape
    bool listedKinematic = false;                 // on Impl::kinematicBodies
    bool listedForcedOutside = false;             // on Impl::forcedOutside
    bool placed = false;
    bool dead = false;
    bool dirty = false;
    // Kinematic: placed, moved or switched since the last step, so awake for the next one.
    bool stirred = false;
};

inline ColliderNative* nativeOf(const btCollisionObject* o) {
    return static_cast<ColliderNative*>(o->getUserPointer());
}

// Spheres and capsules of the same size, one shape for all of them: a crowd's thousands of members
// then read one shape, which stays in the cache, wherever the simulation asks for a size or a
// bound. A shape is a size and nothing else, so which one a collider gets changes no result.
// `make` allocates the shape on its own (not with make_shared), so that a shape nobody holds is
// freed at once, not when its entry goes.
class SharedShapes {
  public:
    template <class Make>
    std::shared_ptr<btCollisionShape> get(ColliderShape::Kind kind, float a, float b, Make make) {
        std::weak_ptr<btCollisionShape>& slot = shapes_[{kind, a, b}];
        if (auto shape = slot.lock()) return shape;
        std::shared_ptr<btCollisionShape> shape = make();
        slot = shape;
        // A member growing out of a door is rebuilt at every size it passes: sizes nobody has any
        // more are let go now and then, so the list does not grow with the sizes ever seen.
        if (shapes_.size() >= sweepAt_) {
            std::erase_if(shapes_, [](const auto& entry) { return entry.second.expired(); });
            sweepAt_ = std::max<std::size_t>(64, 2 * shapes_.size());
        }
        return shape;
    }

  private:
    std::map<std::tuple<ColliderShape::Kind, float, float>, std::weak_ptr<btCollisionShape>> shapes_;
    std::size_t sweepAt_ = 64;
};

// The contact rules (see PhysicsWorld.h).
inline PairKind pairKind(const ColliderNative* a, const ColliderNative* b) {
    if (!a || !b || a->dead || b->dead || a->vanished || b->vanished) return PairKind::None;
    if (a->body && a->body == b->body) return PairKind::None;
    if (a->trigger || b->trigger)
        return a->mobility != Mobility::Fixed || b->mobility != Mobility::Fixed ? PairKind::Trigger
                                                                                : PairKind::None;
    return a->mobility == Mobility::Dynamic || b->mobility == Mobility::Dynamic ? PairKind::Collision
                                                                                : PairKind::None;
}

// Removing one object from the simulation scans every pair twice; a flush removes many at once, so
// it drops their pairs in one scan of its own and silences those per-object scans meanwhile.
class BatchPairCache : public btHashedOverlappingPairCache {
  public:
    bool pairsAlreadyDropped = false;
    void removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override {
        if (!pairsAlreadyDropped)
            btHashedOverlappingPairCache::removeOverlappingPairsContainingProxy(proxy, dispatcher);
    }
    void cleanProxyFromPairs(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override {
        if (!pairsAlreadyDropped) btHashedOverlappingPairCache::cleanProxyFromPairs(proxy, dispatcher);
    }
};

// Pairs are decided once, when their bounding boxes first meet; every change of a role therefore
// takes the object out of the simulation and puts it back (see Impl::flush).
struct RuleFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        return pairKind(nativeOf(static_cast<btCollisionObject*>(p0->m_clientObject)),
                        nativeOf(static_cast<btCollisionObject*>(p1->m_clientObject))) != PairKind::None;
    }
};

struct PhysicsWorld::Impl {
    explicit Impl(const glm::vec3& gravity);
    ~Impl();

    // Registration, from the components' activation hooks and destructors. Structural changes wait
    // for the next flush, which runs before every step and every query.
    ColliderNative* addCollider(Collider& collider);
    void removeCollider(ColliderNative* c);
    BodyNative* addBody(RigidBody& body);
    void removeBody(BodyNative* b);
    void markCollider(ColliderNative* c);
    void markBody(BodyNative* b);
    // Mass, flags, locks, damping and sleep from the component, applied to the simulation at once
    // so that an impulse right after a switch to dynamic already counts.
    void applyMotion(BodyNative& b);
    void applyGravity(BodyNative& b);

    // Brings the simulation in line with the scene: flush, then push poses written by code.
    void sync();
    void flush();
    // The steps of a flush, in order.
    void findBodiesOfStaleColliders();
    void markBodiesWithTheirColliders();
    void takeDirtyOutOfSimulation();
    void rebuildShapesAndRoles();
    void placeDirtyBodies();
    void placeDirtyLoneColliders();
    void forgetFlushedRecords();
    void placeCollider(ColliderNative& c);
    void placeBodyWithoutShape(BodyNative& b);
    static void setOffset(BodyNative& b, const btTransform& pose);
    void wakeAround(const btCollisionObject& o);
    // Before each step: kinematic objects that nothing moved since the last one sleep through it,
    // the others are awake. The simulation lets an awake kinematic object wake every body it
    // touches, so a still one (a stone's standing members, the aim marker) would keep a whole
    // crowd around it from ever resting; asleep it still blocks, and pairs with awake bodies are
    // still tested.
    // Says whether any kinematic object stays awake through the step.
    bool restStillKinematics();
    static void stir(btCollisionObject& o);
    static BodyNative* nearestBody(const Collider& c);
    // Writes back the poses of the bodies that moved; says whether any dynamic body is awake.
    bool pull();
    void deliver(const ContactEvent& e);
    ColliderNative* live(std::uint32_t slot, std::uint32_t serial) const;

    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    BatchPairCache pairCache;
    btDbvtBroadphase broadphase{&pairCache};
    ContactGroupSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    RuleFilter filter;
    SharedShapes sharedShapes;
    btSphereShape querySphere{1.0f};
    btCollisionObject queryObject;
    glm::vec3 gravity;

    std::vector<std::unique_ptr<ColliderNative>> colliders;  // live, in no particular order
    // What sync reads of each collider, in the same order as `colliders`: looking for the few poses
    // written since the last push touches only these and each object's stamp, not the records.
    struct PoseWatch {
        const SceneObject* object;
        std::uint64_t seenStamp;
        ColliderNative* collider;
    };
    std::vector<PoseWatch> watched;
    std::uint64_t& seenStamp(const ColliderNative& c) { return watched[c.liveIndex].seenStamp; }
    // Placed bodies that no collider gives a shape: sync pushes their objects' poses themselves.
    std::vector<BodyNative*> bodiesWithoutShape;
    // The simulation's kinematic objects, which restStillKinematics looks after: kinematic bodies
    // and the colliders that follow a body as objects of their own. Few, among a crowd's thousands.
    std::vector<BodyNative*> kinematicBodies;
    std::vector<ColliderNative*> followingColliders;
    void listKinematics();
    // Bodies pushed by a force while waiting outside the simulation, whose force the next step
    // drops.
    std::vector<BodyNative*> forcedOutside;
    std::vector<std::unique_ptr<BodyNative>> bodies;  // live, in no particular order
    std::vector<ColliderNative*> slots;               // null where free
    std::vector<std::uint32_t> freeSlots;
    std::uint32_t nextSerial = 1;
    std::vector<std::unique_ptr<ColliderNative>> deadColliders;
    std::vector<std::unique_ptr<BodyNative>> deadBodies;
    std::vector<ColliderNative*> dirtyColliders;
    std::vector<ColliderNative*> staleAttachments;
    std::vector<BodyNative*> dirtyBodies;
    bool structureDirty = false;

    // Nothing in the simulation was awake after the last step, and nothing was added, moved,
    // woken or changed since: a step would only visit every sleeping object to leave it as it is.
    // Everything that can wake or move something clears it (see disturb()).
    bool atRest = false;
    void disturb() { atRest = false; }
    // Counts the times the world came to rest, so that a body can tell it already stands still
    // in this one.
    std::uint64_t restSpell = 0;

    std::vector<ColliderNative*> pushNow;     // scratch for sync
    std::vector<BodyNative*> pushBodies;      // scratch for sync
    std::vector<ColliderNative*> teleported;  // pushed since the last step
    std::vector<btCollisionObject*> leaving;
    ContactTracker contacts;
    PhysicsStats stats;
};

// The geometry with its object's scale (absolute, per axis) applied, as simulated and as bounded.
ColliderShape scaledShape(const ColliderShape& shape, const glm::vec3& scale);

// World pose of the collider's shape (its object's pose, offset by its centre).
btTransform colliderTransform(const Collider& c);
btTransform objectTransform(const SceneObject& o);

}  // namespace sl
