// Colliders and bodies that leave mid-contact: no later events, sleepers woken, fresh contacts on
// return, and a safe teardown.
#include "PhysicsFixture.h"

namespace sl::test {
namespace {

using RemovalTest = PhysicsTest;

struct RemovalCase {
    const char* name;
    const char* removed;  // "ball" or "floor"
    void (*remove)(SceneObject&);
};

const RemovalCase kRemovals[] = {
    {"ball deactivated", "ball", [](SceneObject& o) { o.setOwnActive(false); }},
    {"ball destroyed", "ball", [](SceneObject& o) { o.destroy(); }},
    {"ball's collider disabled", "ball", [](SceneObject& o) { o.find<Collider>()->setEnabled(false); }},
    {"ball's collider destroyed", "ball", [](SceneObject& o) { o.find<Collider>()->destroy(); }},
    {"floor deactivated", "floor", [](SceneObject& o) { o.setOwnActive(false); }},
    {"floor destroyed", "floor", [](SceneObject& o) { o.destroy(); }},
};

TEST_F(RemovalTest, LeavingMidContactIsSilentAndWakesSleepers) {
    for (const RemovalCase& c : kRemovals) {
        SCOPED_TRACE(c.name);
        Scene s;
        s.addService<PhysicsWorld>();
        SceneObject& floor = s.createObject("floor");
        floor.setPosition({0, -0.5f, 0});
        floor.add<BoxCollider>(glm::vec3(8, 1, 8));
        auto& floorLog = floor.add<ContactLog>();
        SceneObject& zone = s.createObject("zone");
        zone.add<BoxCollider>(glm::vec3(4, 4, 4)).setTrigger(true);
        auto& zoneLog = zone.add<ContactLog>();
        SceneObject& ball = s.createObject("ball");
        ball.setPosition({0, 0.5f, 0});
        ball.add<RigidBody>();
        ball.add<SphereCollider>(0.5f);
        auto& ballLog = ball.add<ContactLog>();
        for (int i = 0; i < 300; ++i) s.frame(kStep);
        ASSERT_TRUE(ball.find<RigidBody>()->asleep());
        ASSERT_EQ(floorLog.heard.size(), 1u);
        ASSERT_EQ(zoneLog.heard.size(), 1u);

        const Ref<SceneObject> ballAlive(ball), floorAlive(floor);
        c.remove(std::string(c.removed) == "ball" ? ball : floor);
        for (int i = 0; i < 60; ++i) s.frame(kStep);
        if (std::string(c.removed) == "ball") {
            EXPECT_EQ(floorLog.heard.size(), 1u);
            EXPECT_EQ(zoneLog.heard.size(), 1u);
            if (ballAlive) {
                EXPECT_EQ(ballLog.heard.size(), 2u);
            }
        } else {
            // The ball wakes, falls through where the floor was, and leaves the zone: only the zone
            // pair ends; the floor pair went silently.
            EXPECT_LT(ball.position().y, -3.0f);
            EXPECT_EQ(ballLog.count(ContactKind::CollisionEnd), 0);
            EXPECT_EQ(ballLog.count(ContactKind::TriggerEnd, "zone"), 1);
            if (floorAlive) {
                EXPECT_EQ(floorLog.heard.size(), 1u);
            }
        }
    }
}

TEST_F(RemovalTest, ComingBackBeginsAfresh) {
    SceneObject& floor = slab("floor", {0, 0, 0});
    SceneObject& rock = faller("rock", {0, 0.5f, 0});
    step(10);
    ASSERT_EQ(log(floor).heard.size(), 1u);
    // Out and back within one frame still counts as leaving.
    rock.setOwnActive(false);
    rock.setOwnActive(true);
    step();
    EXPECT_EQ(log(floor).count(ContactKind::CollisionBegin, "rock"), 2);
    EXPECT_EQ(log(floor).count(ContactKind::CollisionEnd), 0);
}

// Deactivates its own object on the first contact it hears of.
class LeaveOnContact : public Component {
  public:
    int heard = 0;

  protected:
    void onCollisionBegin(const Contact&) override { leave(); }
    void onTriggerBegin(const Contact&) override { leave(); }

  private:
    void leave() {
        ++heard;
        owner().setOwnActive(false);
    }
};

TEST_F(RemovalTest, LeavingInsideAHookDropsTheRestOfTheStepsEvents) {
    SceneObject& floor = slab("floor", {0, 0, 0});
    SceneObject& zone = slab("zone", {0, 2, 0}, {4, 4, 4}, true);
    SceneObject& jumper = scene.createObject("jumper");
    jumper.setPosition({20, 0.5f, 0});
    jumper.add<RigidBody>().setAffectedByGravity(false);
    jumper.add<SphereCollider>(0.5f);
    auto& leaver = jumper.add<LeaveOnContact>();
    step();
    jumper.setPosition({0, 0.45f, 0});  // into the floor and the zone at once
    step(10);
    // The floor pair (older serial first) is delivered to the floor, then to the jumper, which
    // leaves; its zone pair is then dropped on both sides, and no end ever follows.
    EXPECT_EQ(leaver.heard, 1);
    EXPECT_EQ(log(floor).heard.size(), 1u);
    EXPECT_TRUE(log(zone).heard.empty());
}

// The older side hears first and leaves in its hook; the newer side still hears of the same
// contact (a member dying of a hit must not spare the enemy it hit).
TEST_F(RemovalTest, LeavingInsideAHookStillLetsTheOtherSideHearTheSameContact) {
    SceneObject& jumper = scene.createObject("jumper");
    jumper.setPosition({20, 0.5f, 0});
    jumper.add<RigidBody>().setAffectedByGravity(false);
    jumper.add<SphereCollider>(0.5f);
    auto& leaver = jumper.add<LeaveOnContact>();
    SceneObject& floor = slab("floor", {0, 0, 0});
    step();
    jumper.setPosition({0, 0.45f, 0});
    step(10);
    EXPECT_EQ(leaver.heard, 1);
    EXPECT_EQ(log(floor).heard.size(), 1u);
}

// Sends the other side of its first trigger contact away.
class SendAway : public Component {
  protected:
    void onTriggerBegin(const Contact& c) override { c.otherObject->setOwnActive(false); }
};

// The contact did happen: the rest of the gate hears of it; the visitor, gone, does not.
TEST_F(RemovalTest, AHookThatSendsTheOtherAwayLeavesItDeafButNotTheRestOfItsOwnSide) {
    SceneObject& gate = scene.createObject("gate");
    gate.add<BoxCollider>(glm::vec3(2.0f)).setTrigger(true);
    gate.add<SendAway>();
    auto& after = listen(gate);  // on the same object, after the hook that sent the visitor away
    SceneObject& visitor = ball("visitor", {5, 0, 0}, Motion::Kinematic);
    step();
    visitor.setPosition({0, 0, 0});
    step(5);
    EXPECT_FALSE(visitor.ownActive());
    EXPECT_EQ(after.heard.size(), 1u);
    EXPECT_TRUE(log(visitor).heard.empty());
}

TEST_F(RemovalTest, ColliderFollowsTheNextBodyWhenItsOwnLeaves) {
    SceneObject& carrier = scene.createObject("carrier");
    carrier.add<RigidBody>().setKinematic(true);
    SceneObject& rider = carrier.createChild("rider");
    auto& riderBody = rider.add<RigidBody>();
    auto& shape = rider.add<SphereCollider>(0.5f);
    step();
    EXPECT_EQ(shape.attachedBody(), &riderBody);
    riderBody.setEnabled(false);
    step();
    EXPECT_EQ(shape.attachedBody(), carrier.find<RigidBody>());
    carrier.find<RigidBody>()->setEnabled(false);
    step();
    EXPECT_EQ(shape.attachedBody(), nullptr);
    riderBody.setEnabled(true);
    step();
    EXPECT_EQ(shape.attachedBody(), &riderBody);

    // Moved under a body, a loose collider goes with it.
    carrier.find<RigidBody>()->setEnabled(true);
    SceneObject& loose = scene.createObject("loose");
    auto& looseShape = loose.add<SphereCollider>(0.5f);
    step();
    EXPECT_EQ(looseShape.attachedBody(), nullptr);
    loose.setParent(&carrier);
    step();
    EXPECT_EQ(looseShape.attachedBody(), carrier.find<RigidBody>());
}

TEST_F(RemovalTest, TeardownMidContactAndWithPendingChanges) {
    auto s = std::make_unique<Scene>();
    s->addService<PhysicsWorld>();
    SceneObject& floor = s->createObject("floor");
    floor.add<BoxCollider>(glm::vec3(8, 1, 8));
    for (int i = 0; i < 5; ++i) {
        SceneObject& o = floor.createChild("ball");  // children of a static object, bodies of their own
        o.setLocalPosition({static_cast<float>(i), 1, 0});
        o.add<RigidBody>();
        o.add<SphereCollider>(0.5f);
    }
    for (int i = 0; i < 30; ++i) s->frame(kStep);
    floor.child(0).setOwnActive(false);                    // pending removal
    floor.child(1).find<RigidBody>()->setKinematic(true);  // pending re-placing
    s.reset();                                             // the sanitizers judge this
}

TEST_F(RemovalTest, WithoutAWorldBodiesAndCollidersAreInert) {
    Scene bare;
    SceneObject& o = bare.createObject("o");
    auto& body = o.add<RigidBody>();
    auto& shape = o.add<SphereCollider>(0.5f);
    body.setLocks(RigidBody::kFreezeMoveY);
    body.setVelocity({1, 2, 3});
    EXPECT_EQ(body.velocity(), glm::vec3(1, 0, 3));
    for (int i = 0; i < 10; ++i) bare.frame(kStep);
    EXPECT_EQ(o.position(), glm::vec3(0.0f));
    EXPECT_EQ(shape.attachedBody(), nullptr);
    EXPECT_EQ(shape.bounds().max, glm::vec3(0.5f));
}

}  // namespace
}  // namespace sl::test
