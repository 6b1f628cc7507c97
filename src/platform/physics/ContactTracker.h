// Inside the physics module only: finds the contacts that began or ended in a step by comparing the
// pairs that touch after it with those that touched after the step before.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <glm/vec3.hpp>
#include <vector>

#include "platform/core/Component.h"

namespace sl {

enum class PairKind : std::uint8_t { None, Collision, Trigger };

// Sides are named by collider record (slot, serial); A joined the world before B.
struct ContactEvent {
    ContactKind kind;
    std::uint32_t slotA, serialA, slotB, serialB;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};  // from B towards A
};

class ContactTracker {
  public:
    // Before the step. A pair without contact response, or with a side whose pose was written, keeps
    // points from where the objects used to be; left alone they delay ends and pull bodies back.
    void dropStalePoints(btCollisionDispatcher& dispatcher);
    // After the step: fills events(), every end first, then every begin, each in pair order.
    void update(btCollisionDispatcher& dispatcher);
    const std::vector<ContactEvent>& events() const { return events_; }
    int touchingPairs() const { return static_cast<int>(previous_.size()); }

  private:
    struct Touch {
        std::uint64_t key;  // serial of A in the high half, of B in the low half
        PairKind kind;
        std::uint32_t slotA, slotB;
        const btPersistentManifold* manifold;
        bool aIsBody0;
        bool operator<(const Touch& o) const { return key != o.key ? key < o.key : kind < o.kind; }
        bool sameAs(const Touch& o) const { return key == o.key && kind == o.kind; }
    };
    void emit(const Touch& t, bool begin);

    std::vector<Touch> current_, previous_;
    std::vector<ContactEvent> events_;
    std::vector<ContactEvent> begins_;
};

}  // namespace sl
