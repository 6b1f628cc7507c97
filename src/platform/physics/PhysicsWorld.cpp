#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "platform/core/Scene.h"
#include "platform/physics/PhysicsNative.h"

namespace sl {
namespace {

using SteadyClock = std::chrono::steady_clock;

double seconds(SteadyClock::time_point from, SteadyClock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

// Marks, in the simulation object's spare index, an object on its way out during a flush.
constexpr int kLeaving = 1;

bool leavingObject(const btBroadphaseProxy* p) {
    return static_cast<const btCollisionObject*>(p->m_clientObject)->getUserIndex2() == kLeaving;
}

struct DropLeavingPairs : btOverlapCallback {
    bool processOverlap(btBroadphasePair& pair) override {
        return leavingObject(pair.m_pProxy0) || leavingObject(pair.m_pProxy1);
    }
};

struct DropAllPairs : btOverlapCallback {
    bool processOverlap(btBroadphasePair&) override { return true; }
};

struct WakeSleepers : btBroadphaseAabbCallback {
    const btCollisionObject* self = nullptr;
    bool process(const btBroadphaseProxy* p) override {
        auto* o = static_cast<btCollisionObject*>(p->m_clientObject);
        if (o == self) return true;
        if (btRigidBody::upcast(o) && !o->isStaticOrKinematicObject())
            o->activate(true);
        else if (o->isKinematicObject())
            PhysicsWorld::Impl::stir(*o);  // a kinematic neighbour must see what came or left
        return true;
    }
};

bool acceptedByQuery(const ColliderNative* n, bool includeTriggers, int layerMask) {
    if (!n || n->dead || !n->owner) return false;
    if (!includeTriggers && n->trigger) return false;
    if (layerMask == -1) return true;
    const int layer = n->owner->owner().layer();
    return layer >= 0 && layer < 32 && (static_cast<unsigned>(layerMask) >> layer & 1u);
}

struct OverlapCollector : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* self = nullptr;
    bool includeTriggers = true;
    int layerMask = -1;
    std::vector<ColliderNative*>* out = nullptr;

    bool needsCollision(btBroadphaseProxy* p) const override {
        return ContactResultCallback::needsCollision(p) &&
               acceptedByQuery(nativeOf(static_cast<btCollisionObject*>(p->m_clientObject)), includeTriggers,
                               layerMask);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
        // Points come up to a small distance apart; only real overlaps count.
        if (cp.getDistance() > 0) return 0;
        const btCollisionObject* o =
            w0->getCollisionObject() == self ? w1->getCollisionObject() : w0->getCollisionObject();
        out->push_back(nativeOf(o));
        return 0;
    }
};

struct RayCollector : btCollisionWorld::ClosestRayResultCallback {
    RayCollector(const btVector3& from, const btVector3& to, bool triggers, int mask)
        : ClosestRayResultCallback(from, to), includeTriggers(triggers), layerMask(mask) {}
    bool includeTriggers;
    int layerMask;

    bool needsCollision(btBroadphaseProxy* p) const override {
        return ClosestRayResultCallback::needsCollision(p) &&
               acceptedByQuery(nativeOf(static_cast<btCollisionObject*>(p->m_clientObject)), includeTriggers,
                               layerMask);
    }
};

std::shared_ptr<btCollisionShape> buildShape(const ColliderShape& unscaled, const glm::vec3& scale,
                                             SharedShapes& shared) {
    // Below this a shape is a point to the simulation, which it handles badly.
    constexpr float kSmallest = 1e-3f;
    const ColliderShape s = scaledShape(unscaled, scale);
    switch (s.kind) {
        case ColliderShape::Kind::Sphere: {
            const float r = std::max(s.radius, kSmallest);
            return shared.get(s.kind, r, 0.0f,
                              [r] { return std::shared_ptr<btCollisionShape>(new btSphereShape(r)); });
        }
        case ColliderShape::Kind::Capsule: {
            const float r = std::max(s.radius, kSmallest);
            const float h = std::max(s.height - 2.0f * r, 0.0f);
            return shared.get(s.kind, r, h,
                              [r, h] { return std::shared_ptr<btCollisionShape>(new btCapsuleShape(r, h)); });
        }
        case ColliderShape::Kind::Box: {
            const glm::vec3 half = glm::max(s.halfExtents, glm::vec3(kSmallest));
            auto box = std::make_shared<btBoxShape>(toBt(half));
            // The margin lies inside the box's faces; a thin box needs a thinner one.
            box->setMargin(std::min(box->getMargin(), 0.5f * std::min({half.x, half.y, half.z})));
            return box;
        }
        case ColliderShape::Kind::ConvexHull: {
            auto hull = std::make_shared<btConvexHullShape>();
            for (const glm::vec3& p : s.points) hull->addPoint(toBt(p), false);
            hull->recalcLocalAabb();
            // A hull's margin would sit outside its points and float everything on it.
            hull->setMargin(0);
            return hull;
        }
    }
    return nullptr;
}

template <class T>
void eraseValue(std::vector<T*>& list, const T* value) {
    list.erase(std::remove(list.begin(), list.end(), value), list.end());
}

template <class T>
void keepListed(std::vector<T*>& list, T* value, bool& listed, bool wanted) {
    if (listed == wanted) return;
    listed = wanted;
    if (wanted)
        list.push_back(value);
    else
        eraseValue(list, value);
}

// The world pose of a point given in o's frame, and o's world rotation, in one walk up the
// hierarchy: the same as the scene's matrices give, without building a matrix per level.
btTransform worldPose(const SceneObject& o, const glm::vec3& local) {
    glm::vec3 p = o.localPosition() + o.localRotation() * (o.localScale() * local);
    glm::quat r = o.localRotation();
    for (const SceneObject* a = o.parent(); a; a = a->parent()) {
        p = a->localPosition() + a->localRotation() * (a->localScale() * p);
        r = a->localRotation() * r;
    }
    return btTransform(toBt(r), toBt(p));
}

}  // namespace

btTransform objectTransform(const SceneObject& o) {
    return worldPose(o, glm::vec3(0.0f));
}

btTransform colliderTransform(const Collider& c) {
    return worldPose(c.owner(), c.center());
}

// The world ----------------------------------------------------------------------------------------

PhysicsWorld::Impl::Impl(const glm::vec3& g) : gravity(g) {
    pairCache.setOverlapFilterCallback(&filter);
    world.setGravity(toBt(g));
    // Standing colliders only move when code moves them, and then their boxes are updated at once.
    world.setForceUpdateAllAabbs(false);
    queryObject.setCollisionShape(&querySphere);
}

PhysicsWorld::Impl::~Impl() {
    // The records below go before the simulation does: take everything out of it first, with the
    // pairs dropped in one go rather than scanned for each object.
    DropAllPairs all;
    pairCache.processAllOverlappingPairs(&all, &dispatcher);
    pairCache.pairsAlreadyDropped = true;
    for (int i = world.getNumCollisionObjects() - 1; i >= 0; --i)
        world.btCollisionWorld::removeCollisionObject(world.getCollisionObjectArray()[i]);
    world.getNonStaticRigidBodies().clear();
    pairCache.pairsAlreadyDropped = false;
}

ColliderNative* PhysicsWorld::Impl::addCollider(Collider& collider) {
    auto record = std::make_unique<ColliderNative>();
    ColliderNative* c = record.get();
    c->owner = &collider;
    c->serial = nextSerial++;
    if (freeSlots.empty()) {
        c->slot = static_cast<std::uint32_t>(slots.size());
        slots.push_back(c);
    } else {
        c->slot = freeSlots.back();
        freeSlots.pop_back();
        slots[c->slot] = c;
    }
    c->alone.setUserPointer(c);
    c->liveIndex = colliders.size();
    colliders.push_back(std::move(record));
    watched.push_back({&collider.owner(), ~std::uint64_t(0), c});
    c->attachStale = true;
    staleAttachments.push_back(c);
    markCollider(c);
    return c;
}

void PhysicsWorld::Impl::removeCollider(ColliderNative* c) {
    c->dead = true;
    c->owner = nullptr;
    slots[c->slot] = nullptr;
    freeSlots.push_back(c->slot);
    if (c->body) {
        eraseValue(c->body->colliders, c);
        markBody(c->body);  // it may have been the body's shape
        c->body = nullptr;
        c->onBodyObject = false;
    }
    const std::size_t i = c->liveIndex;
    deadColliders.push_back(std::move(colliders[i]));
    if (i + 1 != colliders.size()) {
        colliders[i] = std::move(colliders.back());
        colliders[i]->liveIndex = i;
        watched[i] = watched.back();
    }
    colliders.pop_back();
    watched.pop_back();
    keepListed(followingColliders, c, c->listedFollowing, false);
    structureDirty = true;
}

BodyNative* PhysicsWorld::Impl::addBody(RigidBody& body) {
    auto record = std::make_unique<BodyNative>(body);
    BodyNative* b = record.get();
    b->liveIndex = bodies.size();
    b->rb.setUserIndex3(static_cast<int>(b->liveIndex));
    bodies.push_back(std::move(record));
    b->rb.setLinearVelocity(toBt(body.pendingVelocity_));
    b->rb.setAngularVelocity(toBt(body.pendingAngularVelocity_));
    body.pendingVelocity_ = body.pendingAngularVelocity_ = glm::vec3(0.0f);
    applyMotion(*b);
    markBody(b);
    // Colliders already in the world on its object or below it may move with it from now on.
    for (Collider* c : body.owner().findAllBelow<Collider>()) {
        if (!c->native_ || c->native_->attachStale) continue;
        c->native_->attachStale = true;
        staleAttachments.push_back(c->native_);
    }
    return b;
}

void PhysicsWorld::Impl::removeBody(BodyNative* b) {
    b->dead = true;
    b->owner = nullptr;
    for (ColliderNative* c : b->colliders) {
        c->body = nullptr;
        c->onBodyObject = false;
        c->primary = false;
        if (!c->attachStale) {
            c->attachStale = true;
            staleAttachments.push_back(c);
        }
        markCollider(c);
    }
    b->colliders.clear();
    keepListed(bodiesWithoutShape, b, b->listedWithoutShape, false);
    keepListed(kinematicBodies, b, b->listedKinematic, false);
    keepListed(forcedOutside, b, b->listedForcedOutside, false);
    const std::size_t i = b->liveIndex;
    deadBodies.push_back(std::move(bodies[i]));
    if (i + 1 != bodies.size()) {
        bodies[i] = std::move(bodies.back());
        bodies[i]->liveIndex = i;
        bodies[i]->rb.setUserIndex3(static_cast<int>(i));
    }
    bodies.pop_back();
    structureDirty = true;
}

void PhysicsWorld::Impl::markCollider(ColliderNative* c) {
    structureDirty = true;
    disturb();
    if (c->dirty) return;
    c->dirty = true;
    dirtyColliders.push_back(c);
}

void PhysicsWorld::Impl::markBody(BodyNative* b) {
    structureDirty = true;
    disturb();
    if (b->dirty) return;
    b->dirty = true;
    dirtyBodies.push_back(b);
}

void PhysicsWorld::Impl::applyMotion(BodyNative& b) {
    disturb();
    const RigidBody& body = *b.owner;
    btRigidBody& rb = b.rb;
    const int flags = rb.getCollisionFlags();
    if (body.kinematic()) {
        rb.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        // With any mass left, the solver would let dynamic bodies sink into a kinematic one.
        rb.setMassProps(0, btVector3(0, 0, 0));
        rb.setLinearVelocity(btVector3(0, 0, 0));
        rb.setAngularVelocity(btVector3(0, 0, 0));
        rb.setInterpolationWorldTransform(rb.getWorldTransform());
        rb.forceActivationState(DISABLE_DEACTIVATION);  // a sleeping kinematic body would not push
        b.stirred = true;
    } else {
        rb.setCollisionFlags(flags & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        btVector3 inertia(0, 0, 0);
        if (rb.getCollisionShape() != &b.empty)
            rb.getCollisionShape()->calculateLocalInertia(body.mass(), inertia);
        else
            inertia = btVector3(1, 1, 1) * (0.1f * body.mass());  // a ball of radius 0.5
        rb.setMassProps(body.mass(), inertia);
        rb.updateInertiaTensor();
        if (!body.maySleep()) {
            rb.forceActivationState(DISABLE_DEACTIVATION);
        } else if (rb.getActivationState() == DISABLE_DEACTIVATION) {
            rb.forceActivationState(ACTIVE_TAG);
            rb.setDeactivationTime(0);
        }
        rb.activate(true);
    }
    const int locks = body.locks();
    const btVector3 move((locks & RigidBody::kFreezeMoveX) ? 0 : 1, (locks & RigidBody::kFreezeMoveY) ? 0 : 1,
                         (locks & RigidBody::kFreezeMoveZ) ? 0 : 1);
    const btVector3 turn((locks & RigidBody::kFreezeTurnX) ? 0 : 1, (locks & RigidBody::kFreezeTurnY) ? 0 : 1,
                         (locks & RigidBody::kFreezeTurnZ) ? 0 : 1);
    rb.setLinearFactor(move);
    rb.setAngularFactor(turn);
    // The factors scale forces and impulses only; the velocities already there must obey too.
    rb.setLinearVelocity(rb.getLinearVelocity() * move);
    rb.setAngularVelocity(rb.getAngularVelocity() * turn);
    rb.setDamping(body.linearDamping(), body.angularDamping());
    applyGravity(b);
}

void PhysicsWorld::Impl::applyGravity(BodyNative& b) {
    disturb();
    btRigidBody& rb = b.rb;
    // The flag keeps the world's gravity from coming back when the body rejoins the simulation;
    // the body's own gravity scales with its mass, so it follows every mass change.
    if (b.owner->affectedByGravity()) {
        rb.setFlags(rb.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        rb.setGravity(toBt(gravity));
    } else {
        rb.setFlags(rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        rb.setGravity(btVector3(0, 0, 0));
    }
}

void PhysicsWorld::Impl::wakeAround(const btCollisionObject& o) {
    const btBroadphaseProxy* proxy = o.getBroadphaseHandle();
    if (!proxy) return;
    disturb();
    WakeSleepers wake;
    wake.self = &o;
    broadphase.aabbTest(proxy->m_aabbMin, proxy->m_aabbMax, wake);
}

BodyNative* PhysicsWorld::Impl::nearestBody(const Collider& c) {
    for (const SceneObject* o = &c.owner(); o; o = o->parent()) {
        const RigidBody* body = o->find<RigidBody>();
        if (body && body->native_ && !body->native_->dead) return body->native_;
    }
    return nullptr;
}

// Structural changes wait for this: the simulation takes pairs and moving bodies from an object when
// it joins, so a changed role means leaving and joining again. Leaving is batched: one scan of the
// pairs for all that leave, instead of two per object.
void PhysicsWorld::Impl::flush() {
    if (!structureDirty) return;
    structureDirty = false;
    disturb();
    findBodiesOfStaleColliders();
    markBodiesWithTheirColliders();
    takeDirtyOutOfSimulation();
    // Shapes and roles, then back in: bodies first, so that their shapes are known.
    rebuildShapesAndRoles();
    placeDirtyBodies();
    placeDirtyLoneColliders();
    listKinematics();
    forgetFlushedRecords();
}

// Which body each collider moves with.
void PhysicsWorld::Impl::findBodiesOfStaleColliders() {
    for (ColliderNative* c : staleAttachments) {
        if (c->dead || !c->attachStale) continue;
        c->attachStale = false;
        BodyNative* found = nearestBody(*c->owner);
        if (found == c->body) continue;
        if (c->body) {
            eraseValue(c->body->colliders, c);
            markBody(c->body);
        }
        c->body = found;
        c->onBodyObject = found && &found->owner->owner() == &c->owner->owner();
        c->primary = false;
        if (found) {
            found->colliders.push_back(c);
            markBody(found);
        }
        markCollider(c);
    }
    staleAttachments.clear();
}

// A body is placed again together with all its colliders.
void PhysicsWorld::Impl::markBodiesWithTheirColliders() {
    for (std::size_t i = 0; i < dirtyColliders.size(); ++i)
        if (!dirtyColliders[i]->dead && dirtyColliders[i]->body) markBody(dirtyColliders[i]->body);
    for (BodyNative* b : dirtyBodies)
        if (!b->dead)
            for (ColliderNative* c : b->colliders) markCollider(c);
}

void PhysicsWorld::Impl::takeDirtyOutOfSimulation() {
    leaving.clear();
    auto leave = [this](btCollisionObject* o) {
        if (!o || !o->getBroadphaseHandle() || o->getUserIndex2() == kLeaving) return;
        o->setUserIndex2(kLeaving);
        leaving.push_back(o);
    };
    for (BodyNative* b : dirtyBodies)
        if (b->placed) leave(&b->rb);
    for (auto& b : deadBodies)
        if (b->placed) leave(&b->rb);
    for (ColliderNative* c : dirtyColliders) leave(c->placed);
    for (auto& c : deadColliders) leave(c->placed);
    if (!leaving.empty()) {
        for (btCollisionObject* o : leaving) wakeAround(*o);
        DropLeavingPairs drop;
        pairCache.processAllOverlappingPairs(&drop, &dispatcher);
        pairCache.pairsAlreadyDropped = true;
        for (btCollisionObject* o : leaving) world.btCollisionWorld::removeCollisionObject(o);
        pairCache.pairsAlreadyDropped = false;
        auto& moving = world.getNonStaticRigidBodies();
        int kept = 0;
        for (int i = 0; i < moving.size(); ++i)
            if (moving[i]->getUserIndex2() != kLeaving) moving[kept++] = moving[i];
        moving.resize(kept);
        for (btCollisionObject* o : leaving) o->setUserIndex2(0);
    }
    for (BodyNative* b : dirtyBodies) b->placed = false;
    for (ColliderNative* c : dirtyColliders) c->placed = nullptr;
}

void PhysicsWorld::Impl::rebuildShapesAndRoles() {
    for (ColliderNative* c : dirtyColliders) {
        if (c->dead) continue;
        const glm::vec3 scale = glm::abs(c->owner->owner().lossyScale());
        if (c->shapeStale || scale != c->builtScale) {
            c->shape = buildShape(c->owner->shape(), scale, sharedShapes);
            c->alone.setCollisionShape(c->shape.get());
            c->builtScale = scale;
            c->shapeStale = false;
            c->vanished = std::min({scale.x, scale.y, scale.z}) < 1e-4f;
        }
        c->trigger = c->owner->trigger();
        c->mobility = !c->body                      ? Mobility::Fixed
                      : c->body->owner->kinematic() ? Mobility::Kinematic
                                                    : Mobility::Dynamic;
    }
}

void PhysicsWorld::Impl::placeDirtyBodies() {
    for (BodyNative* b : dirtyBodies) {
        if (b->dead) continue;
        const SceneObject& object = b->owner->owner();
        ColliderNative* primary = nullptr;
        for (ColliderNative* c : b->colliders) {
            c->primary = false;
            if (c->vanished) continue;
            // A collider on the body's own object is preferred; among equals the oldest wins.
            const bool own = &c->owner->owner() == &object;
            const bool primaryOwn = primary && &primary->owner->owner() == &object;
            if (!primary || (own && !primaryOwn) || (own == primaryOwn && c->serial < primary->serial))
                primary = c;
        }
        b->primary = primary;
        // A body whose every shape is scaled to nothing waits outside the simulation, touching
        // nothing and moved only by code, until one grows back. Kept in, a door's hundreds of
        // newcomers all at one point cost the broadphase a pair test for every two of them at
        // every move.
        if (!primary && !b->colliders.empty()) {
            b->seenStamp = object.poseStamp();
            keepListed(bodiesWithoutShape, b, b->listedWithoutShape, false);
            b->rb.clearForces();  // a force from before it left would have gone with the next step
            continue;
        }
        btRigidBody& rb = b->rb;
        rb.setCollisionShape(primary ? primary->shape.get() : &b->empty);
        rb.setUserPointer(primary);
        const int flags = rb.getCollisionFlags() & ~btCollisionObject::CF_NO_CONTACT_RESPONSE;
        rb.setCollisionFlags(primary && primary->trigger ? flags | btCollisionObject::CF_NO_CONTACT_RESPONSE
                                                         : flags);
        const btTransform pose = primary ? colliderTransform(*primary->owner) : objectTransform(object);
        setOffset(*b, pose);
        rb.setWorldTransform(pose);
        rb.setInterpolationWorldTransform(pose);
        applyMotion(*b);
        // Joining would put a massless (kinematic) body to sleep, unless it is kept awake as
        // applyMotion just did: it must stay awake to push.
        world.addRigidBody(&rb, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
        b->placed = true;
        b->seenStamp = object.poseStamp();
        keepListed(bodiesWithoutShape, b, b->listedWithoutShape, !primary);
        if (primary) {
            primary->primary = true;
            primary->placed = &rb;
            seenStamp(*primary) = primary->owner->owner().poseStamp();
        }
    }
}

// Colliders that are not their body's shape join as simulation objects of their own.
void PhysicsWorld::Impl::placeDirtyLoneColliders() {
    for (ColliderNative* c : dirtyColliders) {
        if (c->dead || c->primary || c->vanished) continue;
        btCollisionObject& o = c->alone;
        int flags = o.getCollisionFlags() &
                    ~(btCollisionObject::CF_NO_CONTACT_RESPONSE | btCollisionObject::CF_KINEMATIC_OBJECT |
                      btCollisionObject::CF_STATIC_OBJECT);
        if (c->trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        // Following a body, it is moved by us each step like a kinematic body; alone, it is fixed.
        flags |= c->body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
        o.setCollisionFlags(flags);
        const btTransform pose = colliderTransform(*c->owner);
        o.setWorldTransform(pose);
        o.setInterpolationWorldTransform(pose);
        world.addCollisionObject(&o, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
        // A fixed collider stays "asleep", so pairs with sleeping bodies are skipped; moving it
        // wakes its neighbours (see placeCollider).
        o.forceActivationState(c->body ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
        c->stirred = c->body != nullptr;
        if (!c->body) wakeAround(o);
        c->placed = &o;
        seenStamp(*c) = c->owner->owner().poseStamp();
    }
}

// Roles and places change only in a flush, for the records it was given.
void PhysicsWorld::Impl::listKinematics() {
    for (BodyNative* b : dirtyBodies)
        if (!b->dead) keepListed(kinematicBodies, b, b->listedKinematic, b->placed && b->owner->kinematic());
    for (ColliderNative* c : dirtyColliders)
        if (!c->dead)
            keepListed(followingColliders, c, c->listedFollowing,
                       c->placed == &c->alone && c->body != nullptr);
}

// Done with the records that left.
void PhysicsWorld::Impl::forgetFlushedRecords() {
    if (!deadColliders.empty())
        teleported.erase(std::remove_if(teleported.begin(), teleported.end(),
                                        [](const ColliderNative* c) { return c->dead; }),
                         teleported.end());
    for (ColliderNative* c : dirtyColliders) c->dirty = false;
    for (BodyNative* b : dirtyBodies) b->dirty = false;
    dirtyColliders.clear();
    dirtyBodies.clear();
    deadColliders.clear();
    deadBodies.clear();
}

void PhysicsWorld::Impl::sync() {
    pushNow.clear();
    for (PoseWatch& w : watched) {
        const SceneObject& o = *w.object;
        const std::uint64_t stamp = o.poseStamp();
        if (stamp == w.seenStamp) continue;
        w.seenStamp = stamp;
        ColliderNative* c = w.collider;
        pushNow.push_back(c);
        if (glm::abs(o.lossyScale()) != c->builtScale) {
            c->shapeStale = true;
            markCollider(c);
        }
        // A collider on its body's own object keeps that body wherever the object goes; any other
        // may have been moved under another body.
        if (!c->onBodyObject && !c->attachStale) {
            c->attachStale = true;
            staleAttachments.push_back(c);
            structureDirty = true;
        }
    }
    pushBodies.clear();
    for (BodyNative* b : bodiesWithoutShape) {
        const std::uint64_t stamp = b->owner->owner().poseStamp();
        if (stamp == b->seenStamp) continue;
        b->seenStamp = stamp;
        pushBodies.push_back(b);
    }
    flush();
    for (ColliderNative* c : pushNow)
        if (c->placed) placeCollider(*c);
    for (BodyNative* b : pushBodies)
        if (b->placed && !b->primary) placeBodyWithoutShape(*b);
}

void PhysicsWorld::Impl::placeCollider(ColliderNative& c) {
    disturb();
    const btTransform pose = colliderTransform(*c.owner);
    btCollisionObject& o = *c.placed;
    if (c.primary) {
        BodyNative& b = *c.body;
        setOffset(b, pose);
        // The previous pose goes too: a kinematic body takes no speed from a jump it did not make.
        b.rb.setWorldTransform(pose);
        b.rb.setInterpolationWorldTransform(pose);
        if (!b.owner->kinematic()) b.rb.activate(true);
        stir(b.rb);
    } else {
        if (!c.body) wakeAround(o);  // sleepers it leaves
        o.setWorldTransform(pose);
        o.setInterpolationWorldTransform(pose);
        stir(o);
    }
    world.updateSingleAabb(&o);
    if (!c.body) wakeAround(o);  // sleepers it now touches
    if (!c.teleported) {
        c.teleported = true;
        teleported.push_back(&c);
    }
}

void PhysicsWorld::Impl::setOffset(BodyNative& b, const btTransform& pose) {
    // The common case, a shape centred on the body's own object, needs no second look at the pose.
    const ColliderNative* p = b.primary;
    b.plainOffset = !p || (&p->owner->owner() == &b.owner->owner() && p->owner->center() == glm::vec3(0.0f));
    b.offset =
        b.plainOffset ? btTransform::getIdentity() : objectTransform(b.owner->owner()).inverseTimes(pose);
}

void PhysicsWorld::Impl::placeBodyWithoutShape(BodyNative& b) {
    disturb();
    const btTransform pose = objectTransform(b.owner->owner());
    b.offset = btTransform::getIdentity();
    b.plainOffset = true;
    b.rb.setWorldTransform(pose);
    b.rb.setInterpolationWorldTransform(pose);
    if (!b.owner->kinematic()) b.rb.activate(true);
    if (b.owner->kinematic()) {
        b.rb.forceActivationState(DISABLE_DEACTIVATION);
        b.stirred = true;
    }
    world.updateSingleAabb(&b.rb);
}

void PhysicsWorld::Impl::stir(btCollisionObject& o) {
    if (!o.isKinematicObject()) return;
    // A body's simulation object carries its shape's collider record (a body without a shape
    // touches nothing); a collider following a body carries its own.
    ColliderNative* c = nativeOf(&o);
    if (!c) return;
    if (btRigidBody::upcast(&o)) {
        if (c->body) c->body->stirred = true;
    } else {
        c->stirred = true;
    }
    if (o.getActivationState() != DISABLE_DEACTIVATION) o.forceActivationState(DISABLE_DEACTIVATION);
}

bool PhysicsWorld::Impl::restStillKinematics() {
    bool anyAwake = false;
    auto rest = [&anyAwake](btCollisionObject& o, bool& stirred) {
        const int state = stirred ? DISABLE_DEACTIVATION : ISLAND_SLEEPING;
        if (o.getActivationState() != state) o.forceActivationState(state);
        anyAwake = anyAwake || stirred;
        stirred = false;
    };
    for (BodyNative* b : kinematicBodies) rest(b->rb, b->stirred);
    for (ColliderNative* c : followingColliders) rest(c->alone, c->stirred);
    return anyAwake;
}

bool PhysicsWorld::Impl::pull() {
    bool anyAwake = false;
    // The simulation's own list of what it moves holds the placed bodies, and each tells whether
    // it is awake without a look at the records of the many that sleep.
    const btAlignedObjectArray<btRigidBody*>& moving = world.getNonStaticRigidBodies();
    for (int i = 0; i < moving.size(); ++i) {
        const btRigidBody& rb = *moving[i];
        // A body put to sleep is not moved in that step, so asleep means unchanged.
        if (rb.isKinematicObject() || !rb.isActive()) continue;
        anyAwake = true;
        BodyNative& b = *bodies[static_cast<std::size_t>(rb.getUserIndex3())];
        const btTransform& pose = b.rb.getWorldTransform();
        SceneObject& o = b.owner->owner();
        const btTransform objectPose = b.plainOffset ? pose : pose * b.offset.inverse();
        o.setPosition(toGlm(objectPose.getOrigin()));
        o.setRotation(toGlm(objectPose.getRotation()));
        if (b.primary)
            seenStamp(*b.primary) = b.primary->owner->owner().poseStamp();
        else
            b.seenStamp = o.poseStamp();
    }
    return anyAwake;
}

ColliderNative* PhysicsWorld::Impl::live(std::uint32_t slot, std::uint32_t serial) const {
    ColliderNative* c = slot < slots.size() ? slots[slot] : nullptr;
    return c && c->serial == serial ? c : nullptr;
}

void PhysicsWorld::Impl::deliver(const ContactEvent& e) {
    const ColliderNative* a = live(e.slotA, e.serialA);
    const ColliderNative* b = live(e.slotB, e.serialB);
    // A side that left before this event was delivered hears nothing more of the pair.
    if (!a || !b) return;
    // Both sides of a contact happened: when one side's hook deactivates its own object (a member
    // dying of the hit), the other side still hears of the same contact. Only handles are kept,
    // since a side that leaves is unregistered at once.
    struct Side {
        std::uint32_t slot, serial;
        Ref<Component> collider;
        Ref<SceneObject> object, bodyObject;
    };
    auto sideOf = [](const ColliderNative* c, std::uint32_t slot, std::uint32_t serial) {
        Side s{slot, serial, Ref<Component>(c->owner), Ref<SceneObject>(&c->owner->owner()), {}};
        if (c->body && &c->body->owner->owner() != &c->owner->owner())
            s.bodyObject = &c->body->owner->owner();
        return s;
    };
    const Side sides[2] = {sideOf(a, e.slotA, e.serialA), sideOf(b, e.slotB, e.serialB)};
    for (int side = 0; side < 2; ++side) {
        const Side& self = sides[side];
        const Side& other = sides[1 - side];
        if (!live(self.slot, self.serial)) continue;
        const Contact contact{other.collider, other.object, e.point, side ? -e.normal : e.normal};
        for (const Ref<SceneObject>& ref : {self.object, self.bodyObject}) {
            SceneObject* o = ref.get();
            if (!o) continue;
            for (std::size_t i = 0; i < o->componentCount(); ++i) {
                if (!live(self.slot, self.serial)) break;
                o->component(i).receiveContact(e.kind, contact);
            }
        }
    }
}

// Service --------------------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld(const glm::vec3& gravity) : impl_(std::make_unique<Impl>(gravity)) {}

PhysicsWorld::~PhysicsWorld() = default;

glm::vec3 PhysicsWorld::gravity() const {
    return impl_->gravity;
}

void PhysicsWorld::setGravity(const glm::vec3& gravity) {
    impl_->gravity = gravity;
    impl_->world.setGravity(toBt(gravity));
    impl_->disturb();
    for (const auto& b : impl_->bodies) {
        impl_->applyGravity(*b);
        if (!b->owner->kinematic()) b->rb.activate(true);
    }
}

void PhysicsWorld::physicsStep(Scene&, float step) {
    Impl& m = *impl_;
    const auto t0 = SteadyClock::now();
    m.sync();
    PhysicsStats& s = m.stats;
    s.bodies = static_cast<int>(m.bodies.size());
    s.colliders = static_cast<int>(m.colliders.size());
    s.touchingPairs = m.contacts.touchingPairs();
    if (m.atRest) {
        // A whole world asleep (a crowd standing on its stone): the step would find every body
        // asleep, move none, test no pair and change no contact. Only the broadphase's own upkeep
        // of its trees runs, as the step would run it, so that what comes after plays the same.
        const auto t1 = SteadyClock::now();
        m.broadphase.calculateOverlappingPairs(&m.dispatcher);
        const auto t2 = SteadyClock::now();
        s.contactEvents = 0;
        s.syncSeconds = seconds(t0, t1);
        s.simulateSeconds = seconds(t1, t2);
        s.pullSeconds = s.contactSeconds = 0;
        return;
    }
    const bool kinematicsAwake = m.restStillKinematics();
    m.contacts.dropStalePoints(m.dispatcher);
    const auto t1 = SteadyClock::now();
    m.world.stepSimulation(step, 0);  // no sub-steps: exactly one step of `step`
    const auto t2 = SteadyClock::now();
    for (ColliderNative* c : m.teleported) c->teleported = false;
    m.teleported.clear();
    // The simulation clears the forces of the bodies it stepped; those waiting outside it must not
    // save theirs up for when they come back.
    for (BodyNative* b : m.forcedOutside) {
        if (!b->placed) b->rb.clearForces();
        b->listedForcedOutside = false;
    }
    m.forcedOutside.clear();
    const bool bodiesAwake = m.pull();
    // Hooks delivered below may wake or move things; they clear this again.
    m.atRest = !bodiesAwake && !kinematicsAwake;
    if (m.atRest) ++m.restSpell;
    const auto t3 = SteadyClock::now();
    m.contacts.update(m.dispatcher);
    const std::vector<ContactEvent>& events = m.contacts.events();
    // Hooks may change the world while this runs; those changes wait for the next flush, so the
    // list stays as it is.
    for (std::size_t i = 0; i < events.size(); ++i) m.deliver(events[i]);
    const auto t4 = SteadyClock::now();

    s.touchingPairs = m.contacts.touchingPairs();
    s.contactEvents = static_cast<int>(events.size());
    s.syncSeconds = seconds(t0, t1);
    s.simulateSeconds = seconds(t1, t2);
    s.pullSeconds = seconds(t2, t3);
    s.contactSeconds = seconds(t3, t4);
}

std::vector<Collider*> PhysicsWorld::overlapSphere(const glm::vec3& center, float radius,
                                                   bool includeTriggers, int layerMask) {
    std::vector<Collider*> result;
    if (!(radius >= 0)) return result;
    Impl& m = *impl_;
    m.sync();
    m.querySphere.setUnscaledRadius(std::max(radius, 1e-4f));
    m.queryObject.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(center)));
    std::vector<ColliderNative*> found;
    OverlapCollector collect;
    collect.self = &m.queryObject;
    collect.includeTriggers = includeTriggers;
    collect.layerMask = layerMask;
    collect.out = &found;
    m.world.contactTest(&m.queryObject, collect);
    std::sort(found.begin(), found.end(),
              [](const ColliderNative* a, const ColliderNative* b) { return a->serial < b->serial; });
    found.erase(std::unique(found.begin(), found.end()), found.end());
    result.reserve(found.size());
    for (const ColliderNative* c : found) result.push_back(c->owner);
    return result;
}

std::optional<RayHit> PhysicsWorld::raycast(const glm::vec3& origin, const glm::vec3& direction,
                                            float maxDistance, bool includeTriggers, int layerMask) {
    const float length = glm::length(direction);
    if (!(length > 0) || !(maxDistance > 0)) return std::nullopt;
    // An endless ray would lose all precision in the simulation's single floats.
    const float reach = std::min(maxDistance, 1e5f);
    Impl& m = *impl_;
    m.sync();
    const btVector3 from = toBt(origin);
    const btVector3 to = toBt(origin + direction / length * reach);
    RayCollector collect(from, to, includeTriggers, layerMask);
    m.world.rayTest(from, to, collect);
    if (!collect.hasHit()) return std::nullopt;
    RayHit hit;
    hit.collider = nativeOf(collect.m_collisionObject)->owner;
    hit.point = toGlm(collect.m_hitPointWorld);
    hit.normal = glm::normalize(toGlm(collect.m_hitNormalWorld));
    hit.distance = collect.m_closestHitFraction * reach;
    return hit;
}

const PhysicsStats& PhysicsWorld::lastStepStats() const {
    return impl_->stats;
}

}  // namespace sl
