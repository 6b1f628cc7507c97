// Rigid bodies: poses in and out, flags switched at run time, locks, velocities and forces.
#include <cmath>
#include <glm/geometric.hpp>
#include <random>

#include "PhysicsFixture.h"

namespace sl::test {
namespace {

using BodyTest = PhysicsTest;

TEST_F(BodyTest, FallsExactlyOneStepPerPhysicsStep) {
    SceneObject& rock = faller("rock", {0, 50, 0});
    step(25);
    EXPECT_NEAR(50 - rock.position().y, freeFallDrop(25), 1e-3f);
    // Two steps due in one frame: both run.
    scene.frame(2 * kStep);
    // The drop is measured from the start, so 25 + 2 steps are expected. Running one step for the
    // long frame would show as a drop of 26.
    EXPECT_NEAR(50 - rock.position().y, freeFallDrop(27), 1e-3f);
}

TEST_F(BodyTest, PosesWrittenByCodeAreKept) {
    SceneObject& lift = ball("lift", {0, 0, 0}, Motion::Kinematic);
    SceneObject& hover = ball("hover", {5, 0, 0}, Motion::Dynamic);
    for (int k = 1; k <= 20; ++k) {
        const glm::vec3 target(0, 0.1f * k, 0);
        // Written before the step and read back after it: the step must take over the new pose and
        // not put its own older one back.
        lift.setPosition(target);
        hover.setPosition(target + glm::vec3(5, 0, 0));
        // Without this, any speed the body picked up would be added to the written pose, and the
        // comparison could no longer tell a lost write from motion.
        hover.find<RigidBody>()->setVelocity(glm::vec3(0.0f));
        step();
        EXPECT_EQ(lift.position(), target);
        EXPECT_NEAR(glm::distance(hover.position(), target + glm::vec3(5, 0, 0)), 0.0f, 1e-5f);
    }
}

TEST_F(BodyTest, KinematicAndGravitySwitchesBehaveEveryTime) {
    SceneObject& o = ball("o", {0, 20, 0}, Motion::Dynamic);
    auto& body = *o.find<RigidBody>();
    // A fixed seed gives the same sequence of switches in each run, so a failing cycle can be
    // repeated.
    std::mt19937 pick(12345);
    for (int cycle = 0; cycle < 100; ++cycle) {
        const bool kinematic = pick() & 1, gravity = pick() & 1;
        body.setKinematic(kinematic);
        body.setAffectedByGravity(gravity);
        // Pose and velocity start afresh in each cycle, so the drop covers just these five steps
        // and nothing carries over from the last setting.
        o.setPosition({0, 20, 0});
        body.setVelocity(glm::vec3(0.0f));
        step(5);
        const float drop = 20 - o.position().y;
        SCOPED_TRACE(testing::Message()
                     << "cycle " << cycle << " kinematic " << kinematic << " gravity " << gravity);
        // A kinematic body ignores gravity whatever its gravity flag says; it falls only when
        // dynamic and affected.
        if (kinematic || !gravity)
            ASSERT_NEAR(drop, 0.0f, 1e-6f);
        else
            ASSERT_NEAR(drop, freeFallDrop(5), 1e-4f);
    }
}

TEST_F(BodyTest, ImpulseRightAfterTurningDynamicCounts) {
    SceneObject& o = ball("o", {0, 0, 0}, Motion::Kinematic);
    auto& body = *o.find<RigidBody>();
    // Lets the body join the world as a kinematic one first, so the switch below happens on a body
    // that is already simulated.
    step();
    body.setKinematic(false);
    // No step lies between the switch and the impulse. The velocity must show 2 / 1 = 2 m/s at
    // once, not after the next step.
    body.exertImpulse({2, 0, 0});  // mass 1: 2 m/s
    EXPECT_EQ(body.velocity(), glm::vec3(2, 0, 0));
    step(10);
    EXPECT_NEAR(o.position().x, 2 * 10 * kStep, 1e-4f);
}

// A body resting on a floor inside a trigger, switched between kinematic and dynamic every step:
// the trigger pair holds throughout (kinematic counts), the floor pair follows the rule.
TEST_F(BodyTest, RepeatedKinematicSwitchesFollowTheRulesWithoutFlicker) {
    SceneObject& floor = slab("floor", {0, 0, 0});
    SceneObject& zone = slab("zone", {0, 2, 0}, {4, 4, 4}, true);
    SceneObject& o = faller("o", {0, 0.5f, 0});
    step(20);
    // One entry so far, from the landing. It is the base for the count after the loop.
    ASSERT_EQ(log(floor).heard.size(), 1u);
    for (int i = 0; i < 20; ++i) {
        // Even rounds make the body kinematic, which ends the floor pair, since a kinematic body
        // and a fixed collider do not collide. Odd rounds make it dynamic again, and the pair
        // begins anew.
        o.find<RigidBody>()->setKinematic(i % 2 == 0);
        step();
        ASSERT_EQ(log(floor).heard.back().kind,
                  i % 2 == 0 ? ContactKind::CollisionEnd : ContactKind::CollisionBegin);
    }
    // The landing plus one event for each of the 20 switches. The zone keeps its single begin, as
    // a trigger pair does not depend on the body being dynamic.
    EXPECT_EQ(log(floor).heard.size(), 21u);
    EXPECT_EQ(log(zone).heard.size(), 1u);
    EXPECT_NEAR(o.position().y, 0.5f, 1e-3f);
}

TEST_F(BodyTest, RepeatedTriggerSwitchesReportEachTime) {
    SceneObject& gate = slab("gate", {0, 1, 0}, {2, 2, 2}, true);
    ball("visitor", {0, 1, 0}, Motion::Kinematic);
    // The gate starts as a trigger, so this step logs the first TriggerBegin.
    step();
    for (int i = 0; i < 10; ++i) {
        // Kinematic against a fixed collider: a trigger pair while the gate is a trigger, nothing
        // while it is solid.
        gate.find<Collider>()->setTrigger(i % 2 == 1);
        step();
        // One event from before the loop and one per round: after round i the log holds i + 2
        // entries.
        ASSERT_EQ(log(gate).heard.size(), static_cast<std::size_t>(i + 2));
        ASSERT_EQ(log(gate).heard.back().kind,
                  i % 2 == 1 ? ContactKind::TriggerBegin : ContactKind::TriggerEnd);
    }
}

TEST_F(BodyTest, FloorTurnedTriggerLetsItsSleeperFallThrough) {
    SceneObject& floor = slab("floor", {0, 0, 0});
    SceneObject& o = faller("o", {0, 0.5f, 0});
    step(300);
    // The test is worth something only if the body really sleeps here, because the change to the
    // floor has to wake it.
    ASSERT_TRUE(o.find<RigidBody>()->asleep());
    floor.find<Collider>()->setTrigger(true);
    step(60);
    EXPECT_LT(o.position().y, -2.0f);
    // The four entries are the landing, the end of that contact when the floor turns trigger, the
    // begin of the overlap, and its end once the body has dropped out below.
    const auto& heard = log(o).heard;
    ASSERT_EQ(heard.size(), 4u);
    EXPECT_EQ(heard[1].kind, ContactKind::CollisionEnd);
    EXPECT_EQ(heard[2].kind, ContactKind::TriggerBegin);
    EXPECT_EQ(heard[3].kind, ContactKind::TriggerEnd);
}

TEST_F(BodyTest, MovingAFixedColliderWakesSleepersItLeavesAndReaches) {
    SceneObject& floor = slab("floor", {0, 0, 0});
    SceneObject& zone = slab("zone", {20, 1, 0}, {2, 2, 2}, true);
    SceneObject& o = faller("o", {0, 0.5f, 0});
    step(300);
    ASSERT_TRUE(o.find<RigidBody>()->asleep());
    // Brought over a body that is asleep: the new overlap must be heard after a single step.
    zone.setPosition({0, 0, 0});
    step();
    EXPECT_EQ(log(o).count(ContactKind::TriggerBegin, "zone"), 1);
    step(300);
    ASSERT_TRUE(o.find<RigidBody>()->asleep());
    // The floor sinks by 1, so the ball has to wake, fall and settle with its centre at 0.5 - 1 =
    // -0.5. A sleeper that missed the move would hang in the air at 0.5.
    floor.setPosition(floor.position() - glm::vec3(0, 1, 0));
    step(60);
    EXPECT_NEAR(o.position().y, -0.5f, 0.01f);
}

// A kinematic body that nothing moves does not keep what it touches awake, yet still blocks it;
// moved, it pushes again, and a trigger brought onto it while it rests is heard.
TEST_F(BodyTest, AStillKinematicBodyLetsItsNeighboursSleepAndWakesThemWhenMoved) {
    slab("floor", {0, 0, 0});
    SceneObject& o = faller("o", {0, 0.5f, 0});
    // Both balls have radius 0.5 and their centres are 1.0 apart, so they just touch.
    SceneObject& post = ball("post", {1.0f, 0.5f, 0}, Motion::Kinematic);
    step(300);
    ASSERT_TRUE(o.find<RigidBody>()->asleep());
    EXPECT_NEAR(o.position().x, 0.0f, 1e-3f);

    SceneObject& zone = slab("zone", {20, 1, 0}, {2, 2, 2}, true);
    step();
    // The zone is 2 wide and now spans x from 0 to 2, which takes in the resting post.
    zone.setPosition({1.0f, 1.0f, 0});
    step();
    EXPECT_EQ(log(post).count(ContactKind::TriggerBegin, "zone"), 1);
    zone.setPosition({20, 1, 0});
    step();
    EXPECT_EQ(log(post).count(ContactKind::TriggerEnd, "zone"), 1);

    step(300);
    // The zone also reached the ball's place, so sleep is checked again; the wake-up below is then
    // down to the post alone.
    ASSERT_TRUE(o.find<RigidBody>()->asleep());
    // Centres 0.7 apart mean an overlap of 0.3, so the ball must be pushed towards -x by more than
    // 0.2.
    post.setPosition({0.7f, 0.5f, 0});
    step(30);
    EXPECT_FALSE(o.find<RigidBody>()->asleep());
    EXPECT_LT(o.position().x, -0.2f);
}

// Each lock bit freezes exactly its own axis, whatever velocity is written.
TEST_F(BodyTest, EachLockBitFreezesItsAxis) {
    const struct {
        int bit;
        int axis;
        bool turn;
    } kBits[] = {{RigidBody::kFreezeMoveX, 0, false}, {RigidBody::kFreezeMoveY, 1, false},
                 {RigidBody::kFreezeMoveZ, 2, false}, {RigidBody::kFreezeTurnX, 0, true},
                 {RigidBody::kFreezeTurnY, 1, true},  {RigidBody::kFreezeTurnZ, 2, true}};
    for (const auto& c : kBits) {
        SCOPED_TRACE(testing::Message() << "bit " << c.bit);
        // A scene of its own for each bit, so no locks or speeds carry over.
        Scene s;
        s.addService<PhysicsWorld>();
        SceneObject& o = s.createObject("o");
        auto& body = o.add<RigidBody>();
        // A cube has the same moment of inertia about all three axes, so turning about one does
        // not feed into another and a free axis keeps its spin.
        o.add<BoxCollider>(glm::vec3(1.0f));
        body.setAffectedByGravity(true);
        body.setVelocity({1, 1, 1});  // before the locks: they must clear what is already there
        body.setAngularVelocity({1, 1, 1});
        body.setLocks(c.bit);
        for (int i = 0; i < 10; ++i) s.frame(kStep);
        const glm::vec3 moved = o.position();
        const glm::vec3 spin = body.angularVelocity();
        for (int axis = 0; axis < 3; ++axis) {
            const bool frozen = axis == c.axis;
            if (c.turn) {
                // Compared with exactly zero: a locked axis may not creep even by a rounding
                // error. The other kind of motion must go on along all three axes, so a turn lock
                // that also stopped movement would fail.
                EXPECT_EQ(spin[axis] == 0.0f, frozen) << "turn axis " << axis;
                EXPECT_NE(moved[axis], 0.0f);
            } else {
                EXPECT_EQ(moved[axis] == 0.0f, frozen) << "move axis " << axis;
                EXPECT_NE(spin[axis], 0.0f);
            }
        }
    }
}

// 116: no turning and no vertical motion, the way the crowd's members are set up.
TEST_F(BodyTest, UprightLockHoldsUnderPushesAndHits) {
    SceneObject& member = scene.createObject("member");
    member.setPosition({0, 3, 0});
    auto& body = member.add<RigidBody>();
    member.add<BoxCollider>(glm::vec3(1.0f));
    // 116 is 64 + 32 + 16 + 4, four bits for the four frozen directions.
    body.setLocks(116);
    SceneObject& bullet = ball("bullet", {-3, 3.4f, 0.3f}, Motion::Dynamic, false, 0.3f);
    bullet.find<RigidBody>()->setVelocity({10, 0, 0});  // off-centre: would spin and lift the box
    for (int i = 0; i < 50; ++i) {
        // The upward part must vanish in the lock, while the small push along z has to get
        // through.
        body.exertForce({0, 50, 5});
        step();
        // Exact comparison, after each step: position and rotation may not drift and be corrected
        // later.
        ASSERT_EQ(member.position().y, 3.0f);
        ASSERT_EQ(member.rotation(), glm::quat(1, 0, 0, 0));
    }
    // The free axes still answer: x to the bullet, z to the force.
    EXPECT_GT(member.position().x, 0.1f);
    EXPECT_GT(member.position().z, 0.1f);
    EXPECT_EQ(log(bullet).count(ContactKind::CollisionBegin, "member"), 1);
}

TEST_F(BodyTest, FullyFrozenBodyIgnoresEverything) {
    SceneObject& post = scene.createObject("post");
    post.setPosition({0, 3, 0});
    // Turned beforehand, so the test also shows that the lock keeps the rotation the body has and
    // does not reset it.
    post.setEulerAngles({0, 30, 0});
    const glm::quat turned = post.rotation();
    auto& body = post.add<RigidBody>();
    post.add<BoxCollider>(glm::vec3(1.0f));
    // 126 is 64 + 32 + 16 + 8 + 4 + 2, one bit for each of the six axes.
    body.setLocks(126);  // as the game writes it
    ball("hammer", {-3, 3.4f, 0.3f}, Motion::Dynamic, false, 0.3f).find<RigidBody>()->setVelocity({10, 0, 0});
    body.setVelocity({1, 1, 1});
    body.setAngularVelocity({1, 1, 1});
    body.exertImpulse({5, 5, 5});
    for (int i = 0; i < 50; ++i) {
        body.exertForce({10, 10, 10});
        step();
    }
    EXPECT_EQ(post.position(), glm::vec3(0, 3, 0));
    // A quaternion and its negative are the same rotation, hence the absolute value.
    EXPECT_NEAR(std::abs(glm::dot(post.rotation(), turned)), 1.0f, 1e-6f);
    // Velocity and impulse were written after the locks, and reading the velocity back must still
    // give zero.
    EXPECT_EQ(body.velocity(), glm::vec3(0.0f));
}

TEST_F(BodyTest, BodyTeleportedIntoAFrozenOneIsPushedOutAndBeginsOnce) {
    SceneObject& block = scene.createObject("block");
    block.setPosition({0, 1, 0});
    // A body with all axes locked, not a fixed collider: it goes through the solver as a body and
    // still may not give way.
    block.add<RigidBody>().setLocks(RigidBody::kFreezeAll);
    block.add<BoxCollider>(glm::vec3(2.0f));
    listen(block);
    SceneObject& intruder = ball("intruder", {10, 1, 0});
    // Both join the world apart from each other first, so what follows is a real teleport into
    // contact.
    step();
    intruder.setPosition({1.2f, 1, 0});  // 0.3 deep into the block's +x face
    step(60);
    // The block's face is at x = 1 and the ball's radius is 0.5, so it is clear at 1.5.
    EXPECT_GE(intruder.position().x, 1.5f - 0.01f);
    EXPECT_LT(intruder.position().x, 3.0f);  // pushed out, not flung away
    EXPECT_EQ(block.position(), glm::vec3(0, 1, 0));
    EXPECT_EQ(log(intruder).count(ContactKind::CollisionBegin, "block"), 1);
    EXPECT_EQ(log(block).count(ContactKind::CollisionBegin, "intruder"), 1);
}

TEST_F(BodyTest, RestingBodyFallsAsleepAndWakesWhenAsked) {
    slab("floor", {0, 0, 0});
    SceneObject& o = faller("o", {0, 0.5f, 0});
    auto& body = *o.find<RigidBody>();
    step(300);
    EXPECT_TRUE(body.asleep());
    // Writing a velocity wakes the body at once, without waiting for a step; otherwise the speed
    // would be lost on a sleeper.
    body.setVelocity({0, 3, 0});
    EXPECT_FALSE(body.asleep());
    step(5);
    EXPECT_GT(o.position().y, 0.6f);

    SceneObject& restless = faller("restless", {3, 0.5f, 0});
    restless.find<RigidBody>()->setMaySleep(false);
    // The same number of steps that put the first body to sleep.
    step(300);
    EXPECT_FALSE(restless.find<RigidBody>()->asleep());
}

TEST_F(BodyTest, VelocitySetBeforeJoiningIsKept) {
    SceneObject& o = scene.createObject("o");
    // Switched off before the components are added, so velocity and impulse are written to a body
    // that is not in the world yet.
    o.setOwnActive(false);
    auto& body = o.add<RigidBody>();
    o.add<SphereCollider>(0.5f);
    body.setAffectedByGravity(false);
    body.setVelocity({1, 0, 0});
    // Mass is 1 by default, so this adds 1 m/s to the 1 m/s already set, and the body must start
    // with 2.
    body.exertImpulse({1, 0, 0});
    o.setOwnActive(true);
    step(10);
    EXPECT_NEAR(o.position().x, 2 * 10 * kStep, 1e-4f);
    // Deactivated, it comes back at rest.
    o.setOwnActive(false);
    // Off and on again without a step in between is enough to drop the speed, so ten more steps
    // leave the position where it was.
    o.setOwnActive(true);
    step(10);
    EXPECT_NEAR(o.position().x, 2 * 10 * kStep, 1e-4f);
}

TEST_F(BodyTest, KinematicPlatformCarriesWithoutSinking) {
    SceneObject& lift = scene.createObject("lift");
    // The platform is 1 high, so its top is at 0, and a 1 m cube resting on it has its centre at
    // 0.5.
    lift.setPosition({0, -0.5f, 0});
    lift.add<RigidBody>().setKinematic(true);  // its mass must not count while kinematic
    lift.add<BoxCollider>(glm::vec3(4, 1, 4));
    SceneObject& load = scene.createObject("load");
    load.setPosition({0, 0.5f, 0});
    load.add<RigidBody>().setLocks(RigidBody::kFreezeTurning);
    load.add<BoxCollider>(glm::vec3(1.0f));
    step(100);
    EXPECT_NEAR(load.position().y, 0.5f, 0.002f);
    for (int i = 1; i <= 50; ++i) {
        // 50 moves of 0.02 raise the platform by 1, which puts the load's resting height at 1.5.
        lift.setPosition({0, -0.5f + 0.02f * i, 0});
        step();
    }
    // Moves by code carry no speed, so the load is pushed up rather than carried: it trails a little.
    EXPECT_NEAR(load.position().y, 1.5f, 0.1f);
    // Once the platform stands still, the lag must disappear and the load settle to within 2 mm.
    step(50);
    EXPECT_NEAR(load.position().y, 1.5f, 0.002f);
}

// A world where everything has fallen asleep is not stepped body by body; whatever wakes it
// afterwards, it plays on exactly as a world that was stepped all along (kept so by one restless
// body far away, which touches nothing).
TEST(RestingWorldTest, PlaysOnAfterRestAsIfSteppedThroughout) {
    enum class Waker { Shot, Impulse, Force, KinematicMoved, FloorDropped, Newcomer, GravityTurned };
    // One world and what is needed to compare it with its twin. The scene owns the objects the
    // pointers refer to, and it has to stay the first member because world is taken from it.
    struct Run {
        Scene scene;
        PhysicsWorld& world = scene.addService<PhysicsWorld>();
        std::vector<SceneObject*> balls;
        SceneObject* post = nullptr;
        SceneObject* floor = nullptr;
        std::vector<glm::vec3> before;  // the balls where they fell asleep
        // Counts contact events from the waking on, not those of the landing.
        int contacts = 0;
    };
    // Builds the same objects in the same order for both runs; the restless body comes last, so it
    // cannot change how the others are set up.
    auto build = [](Run& r, bool keptAwake) {
        r.floor = &r.scene.createObject("floor");
        r.floor->setPosition({0, -0.5f, 0});
        r.floor->add<BoxCollider>(glm::vec3(20, 1, 20));
        for (int i = 0; i < 6; ++i) {
            SceneObject& b = r.scene.createObject("ball" + std::to_string(i));
            // Pairs that touch and balls that stand alone.
            b.setPosition({-3.0f + 1.0f * static_cast<float>(i) + (i >= 3 ? 0.5f : 0.0f), 0.5f,
                           0.2f * static_cast<float>(i % 2)});
            b.add<RigidBody>();
            b.add<SphereCollider>(0.5f);
            r.balls.push_back(&b);
        }
        r.post = &r.scene.createObject("post");
        r.post->setPosition({4, 0.5f, 0});
        r.post->add<RigidBody>().setKinematic(true);
        r.post->add<SphereCollider>(0.5f);
        if (keptAwake) {
            SceneObject& restless = r.scene.createObject("restless");
            // Without gravity and contacts it stays where it is. All it does is keep the world
            // from being entirely asleep.
            restless.setPosition({1000, 0, 0});
            auto& body = restless.add<RigidBody>();
            body.setAffectedByGravity(false);
            body.setMaySleep(false);
            restless.add<SphereCollider>(0.5f);
        }
    };
    // Each waker uses a different way into the world, since any of them could forget to end the
    // rest.
    auto wake = [](Run& r, Waker w) {
        RigidBody& first = *r.balls[0]->find<RigidBody>();
        switch (w) {
            case Waker::Shot:
                // Ball 0 stands at x = -3 and is shot along the row towards ball 1.
                first.setVelocity({8, 0, 0});
                break;
            case Waker::Impulse:
                r.balls[5]->find<RigidBody>()->exertImpulse({-6, 2, 0});
                break;
            case Waker::Force:
                first.exertForce({400, 0, 0});
                break;
            case Waker::KinematicMoved:
                // Ball 5 stands at x = 2.5 and z = 0.2, so the post lands about 0.45 from its
                // centre, deep inside the 1.0 at which they touch.
                r.post->setPosition({2.9f, 0.5f, 0});
                break;
            case Waker::FloorDropped:
                r.floor->setPosition({0, -1.0f, 0});
                break;
            case Waker::Newcomer: {
                SceneObject& n = r.scene.createObject("newcomer");
                n.setPosition({0.1f, 2.0f, 0});
                n.add<RigidBody>();
                n.add<SphereCollider>(0.5f);
                // Joins the list so that its path is compared as well, though it has no entry in
                // before.
                r.balls.push_back(&n);
                break;
            }
            case Waker::GravityTurned:
                r.world.setGravity({3, -9.81f, 0});
                break;
        }
    };
    const float step = Clock::kFixedStep;
    for (Waker w : {Waker::Shot, Waker::Impulse, Waker::Force, Waker::KinematicMoved, Waker::FloorDropped,
                    Waker::Newcomer, Waker::GravityTurned}) {
        SCOPED_TRACE(testing::Message() << "waker " << static_cast<int>(w));
        Run resting, stepped;
        build(resting, false);
        build(stepped, true);
        for (Run* r : {&resting, &stepped}) {
            for (int i = 0; i < 400; ++i) r->scene.frame(step);
            // The restless body is not in the list, so this holds for both runs. Without it, the
            // resting run might never have been at rest.
            for (SceneObject* b : r->balls) ASSERT_TRUE(b->find<RigidBody>()->asleep()) << b->name();
            r->before.clear();
            for (SceneObject* b : r->balls) r->before.push_back(b->position());
            wake(*r, w);
            for (int i = 0; i < 150; ++i) {
                r->scene.frame(step);
                // The stats cover the last step alone. Each frame is exactly one fixed step long,
                // so adding them up once per frame misses none.
                r->contacts += r->world.lastStepStats().contactEvents;
            }
        }
        // Guards the comparison below: two runs without any contact would agree too.
        EXPECT_GT(resting.contacts, 0);
        EXPECT_EQ(resting.contacts, stepped.contacts);
        ASSERT_EQ(resting.balls.size(), stepped.balls.size());
        int moved = 0;
        for (std::size_t i = 0; i < resting.balls.size(); ++i) {
            const SceneObject& a = *resting.balls[i];
            // Exact equality, not a tolerance: skipping the resting steps may not change even the
            // last bit of what follows.
            EXPECT_EQ(a.position(), stepped.balls[i]->position()) << a.name();
            EXPECT_EQ(a.rotation(), stepped.balls[i]->rotation()) << a.name();
            // The newcomer has no position from before the waking, so the index check leaves it
            // out. The others count once they moved more than 5 cm.
            moved += i < resting.before.size() && glm::distance(a.position(), resting.before[i]) > 0.05f;
        }
        // At least one sleeper must really have been woken, or equal positions would prove
        // nothing.
        EXPECT_GT(moved, 0);
    }
}

TEST_F(BodyTest, RejectsANonPositiveMass) {
    EXPECT_THROW(RigidBody(0.0f), std::invalid_argument);
    RigidBody body;
    EXPECT_THROW(body.setMass(-1), std::invalid_argument);
    // The refused value must leave the mass as it was, here the default of 1.
    EXPECT_EQ(body.mass(), 1.0f);
}

}  // namespace
}  // namespace sl::test
