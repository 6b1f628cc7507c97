/*
 * Turns Bullet's contact manifolds into begin and end events. update lists the pairs that touch
 * now, sorted by key, and compares them with the list kept from the previous update: a pair found
 * only in the new list begins, one found only in the old list ends. dropStalePoints first clears
 * points that must not carry over from an earlier step.
 */
#include "platform/physics/ContactTracker.h"

#include <algorithm>

#include "platform/physics/PhysicsNative.h"

namespace sl {

// Bullet keeps contact points from step to step. Pairs with a teleported side, or a side without
// contact response, are emptied here so that only points found anew count. This belongs before the
// collision detection that refills them; run between that and update, it would make those pairs
// seem to end.
void ContactTracker::dropStalePoints(btCollisionDispatcher& dispatcher) {
    const int n = dispatcher.getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        if (m->getNumContacts() == 0) continue;
        const btCollisionObject* a = m->getBody0();
        const btCollisionObject* b = m->getBody1();
        // A pair with both sides asleep is not tested again this step: its points must stay, or it
        // would seem to end.
        if (!a->isActive() && !b->isActive()) continue;
        const ColliderNative* na = nativeOf(a);
        const ColliderNative* nb = nativeOf(b);
        const bool stale = !a->hasContactResponse() || !b->hasContactResponse() || (na && na->teleported) ||
                           (nb && nb->teleported);
        if (stale) m->clearManifold();
    }
}

void ContactTracker::update(btCollisionDispatcher& dispatcher) {
    current_.clear();
    const int n = dispatcher.getNumManifolds();
    for (int i = 0; i < n; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const int points = m->getNumContacts();
        if (points == 0) continue;
        bool touching = false;
        // Bullet also keeps points that still have a gap between the surfaces, so having points is
        // not enough; one within the touch distance is.
        for (int j = 0; j < points && !touching; ++j)
            touching = m->getContactPoint(j).getDistance() <= PhysicsWorld::kTouchDistance;
        if (!touching) continue;
        const ColliderNative* n0 = nativeOf(m->getBody0());
        const ColliderNative* n1 = nativeOf(m->getBody1());
        const PairKind kind = pairKind(n0, n1);
        // Both records are dereferenced from here on, so pairKind has to answer None when either
        // is missing.
        if (kind == PairKind::None) continue;
        // The lower serial goes first, so the key does not depend on which body Bullet put first:
        // serials 7 and 3 give (3 << 32) | 7 either way.
        const bool zeroFirst = n0->serial < n1->serial;
        const ColliderNative* a = zeroFirst ? n0 : n1;
        const ColliderNative* b = zeroFirst ? n1 : n0;
        current_.push_back(
            {(std::uint64_t(a->serial) << 32) | b->serial, kind, a->slot, b->slot, m, zeroFirst});
    }
    // Sorting brings records of the same pair together for unique, which keeps one of them, and
    // gives the order the merge below depends on.
    std::sort(current_.begin(), current_.end());
    current_.erase(std::unique(current_.begin(), current_.end(),
                               [](const Touch& x, const Touch& y) { return x.sameAs(y); }),
                   current_.end());

    events_.clear();
    begins_.clear();
    std::size_t i = 0, j = 0;
    // Walks both sorted lists at once. With pairs 1 and 2 before and 2 and 3 now, 1 ends, 2
    // advances both indices without an event, and 3 begins.
    while (i < current_.size() || j < previous_.size()) {
        if (j == previous_.size() || (i < current_.size() && current_[i] < previous_[j])) {
            emit(current_[i++], true);
        } else if (i == current_.size() || previous_[j] < current_[i]) {
            emit(previous_[j++], false);
        } else {
            ++i;
            ++j;
        }
    }
    // Ends go out ahead of begins, so a collider that leaves one partner and meets another in the
    // same update hears the end first.
    events_.insert(events_.end(), begins_.begin(), begins_.end());
    // Manifolds may be freed before the next update; the records must not be read through them.
    for (Touch& t : current_) t.manifold = nullptr;
    previous_.swap(current_);
}

// Splits the key back into its serials, the high half for A and the low half for B. Only a
// collision begin fills in point and normal: an ending pair comes from previous_, where the
// manifold pointer is already null.
void ContactTracker::emit(const Touch& t, bool begin) {
    ContactEvent e;
    const bool trigger = t.kind == PairKind::Trigger;
    e.kind = trigger ? (begin ? ContactKind::TriggerBegin : ContactKind::TriggerEnd)
                     : (begin ? ContactKind::CollisionBegin : ContactKind::CollisionEnd);
    e.slotA = t.slotA;
    e.serialA = std::uint32_t(t.key >> 32);
    e.slotB = t.slotB;
    e.serialB = std::uint32_t(t.key);
    if (begin && !trigger) {
        // The deepest point stands for the contact; Bullet's normal points from body 1 to body 0.
        const btManifoldPoint* deepest = nullptr;
        // Overlap is a negative distance, so the smallest value is the deepest: -0.02 wins over
        // 0.01. update lets no manifold without points through, so one is always found.
        for (int k = 0; k < t.manifold->getNumContacts(); ++k) {
            const btManifoldPoint& p = t.manifold->getContactPoint(k);
            if (!deepest || p.getDistance() < deepest->getDistance()) deepest = &p;
        }
        e.point = toGlm((deepest->getPositionWorldOnA() + deepest->getPositionWorldOnB()) * 0.5f);
        // Flipped when A is body 1, so the normal points from B to A in both cases.
        e.normal = toGlm(t.aIsBody0 ? deepest->m_normalWorldOnB : -deepest->m_normalWorldOnB);
    }
    (begin ? begins_ : events_).push_back(e);
}

}  // namespace sl
