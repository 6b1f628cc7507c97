// A scene with a physics world, stepped one physics step per frame, and builders for the few kinds
// of object the physics tests need.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"

namespace sl::test {

// Records every contact hook its object receives, with the step it came in.
class ContactLog : public Component {
  public:
    struct Heard {
        ContactKind kind;
        std::string other;
        Contact contact;
        int step;
    };
    std::vector<Heard> heard;
    int* stepCounter = nullptr;

    int count(ContactKind kind, const std::string& other = "") const {
        int n = 0;
        for (const Heard& h : heard) n += h.kind == kind && (other.empty() || h.other == other);
        return n;
    }
    int mentions(const std::string& other) const {
        int n = 0;
        for (const Heard& h : heard) n += h.other == other;
        return n;
    }

  protected:
    void onCollisionBegin(const Contact& c) override { record(ContactKind::CollisionBegin, c); }
    void onCollisionEnd(const Contact& c) override { record(ContactKind::CollisionEnd, c); }
    void onTriggerBegin(const Contact& c) override { record(ContactKind::TriggerBegin, c); }
    void onTriggerEnd(const Contact& c) override { record(ContactKind::TriggerEnd, c); }

  private:
    void record(ContactKind kind, const Contact& c) {
        heard.push_back(
            {kind, c.otherObject ? c.otherObject->name() : "?", c, stepCounter ? *stepCounter : 0});
    }
};

enum class Motion { Fixed, Kinematic, Dynamic };

class PhysicsTest : public ::testing::Test {
  protected:
    static constexpr float kStep = Clock::kFixedStep;

    // One frame of exactly one fixed step.
    void step(int n = 1) {
        for (int i = 0; i < n; ++i) {
            ++steps;
            scene.frame(kStep);
        }
    }

    // A listening object; Dynamic bodies here float (no gravity) unless asked otherwise.
    SceneObject& ball(const std::string& name, const glm::vec3& at, Motion motion = Motion::Dynamic,
                      bool trigger = false, float radius = 0.5f, bool gravity = false) {
        SceneObject& o = scene.createObject(name);
        o.setPosition(at);
        if (motion != Motion::Fixed) {
            auto& body = o.add<RigidBody>();
            body.setKinematic(motion == Motion::Kinematic);
            body.setAffectedByGravity(gravity);
        }
        o.add<SphereCollider>(radius).setTrigger(trigger);
        listen(o);
        return o;
    }

    // A dynamic ball that falls.
    SceneObject& faller(const std::string& name, const glm::vec3& at) {
        return ball(name, at, Motion::Dynamic, false, 0.5f, true);
    }

    // A static box whose top face is at `top`.
    SceneObject& slab(const std::string& name, const glm::vec3& top, const glm::vec3& size = {8, 1, 8},
                      bool trigger = false) {
        SceneObject& o = scene.createObject(name);
        o.setPosition(top - glm::vec3(0, size.y * 0.5f, 0));
        o.add<BoxCollider>(size).setTrigger(trigger);
        listen(o);
        return o;
    }

    ContactLog& listen(SceneObject& o) {
        auto& log = o.add<ContactLog>();
        log.stepCounter = &steps;
        return log;
    }
    static ContactLog& log(SceneObject& o) { return *o.find<ContactLog>(); }

    Scene scene;
    PhysicsWorld& world = scene.addService<PhysicsWorld>();
    int steps = 0;
};

// Distance fallen from rest after n steps of semi-implicit integration.
inline float freeFallDrop(int n, float g = 9.81f) {
    const float dt = Clock::kFixedStep;
    return g * dt * dt * static_cast<float>(n * (n + 1)) * 0.5f;
}

}  // namespace sl::test
