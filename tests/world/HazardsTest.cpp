// Melee enemies, archers with their arrows, and the moving obstacles.
#include <functional>
#include <utility>
#include <vector>

#include "WorldFixture.h"
#include "framework/EventCode.h"
#include "world/Door.h"
#include "world/Lift.h"
#include "world/Swing.h"

using namespace sl;

namespace {

using HazardsTest = world_test::WorldTest;

// The tolerance is per axis, and wide enough for positions that come out of simulated movement.
void expectNear(const glm::vec3& a, const glm::vec3& b, float tolerance = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST_F(HazardsTest, AMemberRunningIntoAnEnemyKillsItAndIsHurtByTheSameContact) {
    // One slot and one enemy, so enemies()[0] is the one the runner meets.
    Stone& s = stone({0, 0, 0}, {{0, 0, 0}}, StoneTuning{.hasEnemies = true, .enemyCount = 1});
    frames(1);
    sl::SceneObject& enemy = *s.enemies()[0];
    const glm::vec3 at = enemy.position();
    // Half a capsule's width into the enemy: they touch at the next physics step.
    CrowdMember& runner = member(at + glm::vec3(0.4f, 0, 0), 2);
    // The count is taken just before the contact, so the check below sees only the vibration this
    // contact causes.
    const std::size_t before = vibrations();
    ASSERT_GT(runUntil([&] { return !enemy.ownActive(); }, 0.2), 0);
    EXPECT_EQ(vibrations(), before + 1);
    // The runner starts with two hit points so that it survives: the same contact takes one from
    // it and kills the enemy.
    EXPECT_EQ(runner.hp, 1);
    EXPECT_TRUE(runner.owner().ownActive());
    // Both effects are gathered at once, while the short burst is still there to be found.
    auto bursts = liveCopies(NameCode::Blood_1_red);
    auto splashes = liveCopies(NameCode::Blood_2_red);
    ASSERT_EQ(bursts.size(), 1u);
    ASSERT_EQ(splashes.size(), 1u);
    expectNear(bursts[0]->position(), at + glm::vec3(0, 0.5f, 0));
    expectNear(splashes[0]->position(), at);
    // The burst lasts 0.3 s, the splash 7 s; the enemy stays listed.
    seconds(0.35);
    EXPECT_EQ(activeCopies(NameCode::Blood_1_red), 0);
    EXPECT_EQ(activeCopies(NameCode::Blood_2_red), 1);
    // Together with the 0.35 s above this makes 7.05 s, just past the splash's life.
    seconds(6.7);
    EXPECT_EQ(activeCopies(NameCode::Blood_2_red), 0);
    EXPECT_EQ(s.enemies().size(), 1u);
}

// An enemy that defends the finish does not fall at the touch itself. The first touch starts a
// delay of 0.3 s, and touches during it neither restart it nor add a second death.
TEST_F(HazardsTest, ABossFlaggedEnemyDiesOnceThreeTenthsOfASecondAfterTheFirstTouch) {
    sl::SceneObject& enemy = PoolManager::release(NameCode::enemy, {0, 0, 0});
    enemy.find<Enemy>()->defendFinish();
    CrowdMember& a = member({5, 0, 0});
    // Contacts are handed over directly, so their times are exact. The member stands 5 away and
    // causes none through the physics.
    auto touch = [&](CrowdMember& by) {
        enemy.find<Enemy>()->receiveContact(
            sl::ContactKind::CollisionBegin,
            sl::Contact{sl::Ref<sl::Component>(by.owner().find<sl::Collider>()),
                        sl::Ref<sl::SceneObject>(by.owner())});
    };
    touch(a);
    seconds(0.1);
    touch(a);
    // Now 0.25 s have passed since the first touch. At 0.35 s the enemy is down, although the
    // second touch is only 0.25 s old, so the delay counts from the first.
    seconds(0.15);
    EXPECT_TRUE(enemy.ownActive());
    seconds(0.1);
    EXPECT_FALSE(enemy.ownActive());
    // This waits until 0.55 s after the second touch. A second death would have left another
    // splash by then.
    seconds(0.3);
    EXPECT_EQ(PoolManager::get(NameCode::Blood_2_red).runTimeSize(), 1);

    // Deactivated before its time, it does not die again.
    sl::SceneObject& other = PoolManager::release(NameCode::enemy, {3, 0, 0});
    other.find<Enemy>()->defendFinish();
    other.find<Enemy>()->receiveContact(sl::ContactKind::CollisionBegin,
                                        sl::Contact{sl::Ref<sl::Component>(a.owner().find<sl::Collider>()),
                                                    sl::Ref<sl::SceneObject>(a.owner())});
    seconds(0.1);
    // It is switched off 0.1 s after its touch, with the death still pending. The splash count
    // must stay at one when that time has passed.
    other.setOwnActive(false);
    seconds(0.5);
    EXPECT_EQ(PoolManager::get(NameCode::Blood_2_red).runTimeSize(), 1);
}

TEST_F(HazardsTest, ContactsWithAnythingButCrowdMembersLeaveAnEnemyStanding) {
    sl::SceneObject& enemy = PoolManager::release(NameCode::enemy, {0, 0, 0});
    sl::SceneObject& recruit = scene.instantiate(world_test::characterTemplate("recruit"));
    recruit.setTag(NameCode::Gray);
    // This enemy is not flagged as a defender, so a contact that counted would kill it without
    // delay. The recruit's tag is what makes the contact harmless.
    enemy.find<Enemy>()->receiveContact(
        sl::ContactKind::CollisionBegin,
        sl::Contact{sl::Ref<sl::Component>(recruit.find<sl::Collider>()), sl::Ref<sl::SceneObject>(recruit)});
    frames(2);
    EXPECT_TRUE(enemy.ownActive());
    EXPECT_EQ(PoolManager::get(NameCode::Blood_1_red).runTimeSize(), 0);
}

class ArcherTest : public HazardsTest {
  protected:
    // One archer on the stone's slot at `slot`, seeing members within `radius` of the stone.
    Archer& archer(const glm::vec3& slot, float radius) {
        Stone& s = stone(
            {0, 0, 0}, {slot},
            StoneTuning{.hasEnemies = true, .hasArchers = true, .enemyCount = 1, .archerRange = radius});
        // The stone fills its slot with the archer during a frame, so one has to run before
        // enemies() is read.
        frames(1);
        return *s.enemies()[0]->find<Archer>();
    }
    // The times of the attack pulses and of the arrows' releases over `duration`, from now.
    void watch(Archer& a, double duration, std::vector<double>& pulses, std::vector<double>& arrows) {
        // Times are relative to this moment and advance in steps of 1/60 s, which is why the tests
        // allow a frame or two of error.
        const double start = scene.clock().time();
        int released = PoolManager::get(NameCode::arrow).runTimeSize();
        bool wasOn = false;
        for (int i = 0; i < std::lround(duration * 60); ++i) {
            frames(1);
            const double now = scene.clock().time() - start;
            const bool on = a.animator->boolValue("OnAttack");
            // The flag is a pulse: seen on in two frames running, it would be counted twice as an
            // attack.
            EXPECT_FALSE(on && wasOn) << "the attack flag stays on for more than a frame at " << now;
            if (on) pulses.push_back(now);
            wasOn = on;
            const int n = PoolManager::get(NameCode::arrow).runTimeSize();
            if (n > released) arrows.push_back(now);
            // The count follows falls as well as rises, so an arrow that is destroyed does not
            // hide the release of the next one.
            released = n;
        }
    }
};

// Pulses come at about 1.5 s and 3.0 s, and each arrow 0.8 s after its pulse. The window of 3.2 s
// therefore holds two pulses but only the arrow of 2.3 s; the second would leave at 3.8 s.
TEST_F(ArcherTest, AnArcherShootsEveryOneAndAHalfSecondsOfPresenceAndTheArrowLeavesLater) {
    Archer& a = archer({0, 0, 0}, 3);
    EXPECT_FLOAT_EQ(a.radius, 3);
    // A hundred hit points keep the target alive, so the archer has someone to shoot at for the
    // whole window.
    CrowdMember& target = member({0.5f, 0, 2}, 100);
    std::vector<double> pulses, arrows;
    watch(a, 3.2, pulses, arrows);
    ASSERT_EQ(pulses.size(), 2u);
    ASSERT_EQ(arrows.size(), 1u);
    EXPECT_NEAR(pulses[0], 1.5, 2.5 / 60);
    EXPECT_NEAR(pulses[1] - pulses[0], 1.5, 1.5 / 60);
    EXPECT_NEAR(arrows[0] - pulses[0], 0.8, 1.5 / 60);
    // Each arrow flies at its target; passing through it costs a hit point and the arrow.
    EXPECT_LT(target.hp, 100);
    EXPECT_EQ(activeCopies(NameCode::arrow), 0);
    EXPECT_EQ(a.target, target.owner().position());
}

TEST_F(ArcherTest, TheArrowLeavesAboveTheArcherAlongTheLineToItsTarget) {
    Archer& a = archer({0, 0, 0}, 3);
    CrowdMember& m = member({1.5f, 0, 2}, 100);
    // The shooting clock gains 2 a second and fires at 3, so 3.5 makes the archer attack at once.
    // The arrow follows 0.8 s later, inside the limit of 1 s.
    a.time = 3.5f;
    const glm::vec3 from = a.owner().position();
    ASSERT_GT(runUntil([&] { return activeCopies(NameCode::arrow) > 0; }, 1.0), 0);
    sl::SceneObject& arrow = *liveCopies(NameCode::arrow)[0];
    EXPECT_EQ(a.target, m.owner().position());
    // The direction runs from the archer's feet to the member's, without the 0.6 by which the
    // arrow is raised, so it flies level here.
    expectNear(glm::normalize(arrow.forward()), glm::normalize(m.owner().position() - from));
    // Released after the frame hooks, it has not flown yet: it stands 0.6 above the archer's feet.
    expectNear(arrow.position(), from + glm::vec3(0, 0.6f, 0));
}

TEST_F(ArcherTest, OnlyMembersNearTheStoneCountNotMembersNearTheArcher) {
    Archer& a = archer({2.5f, 0, 0}, 1.5f);
    // The member is about 1.1 from the archer but 3.5 from the stone's centre. With a radius of
    // 1.5 it would be seen if distance were measured from the archer.
    member({3.5f, 0, 0.5f}, 100);
    std::vector<double> pulses, arrows;
    watch(a, 3, pulses, arrows);
    EXPECT_TRUE(pulses.empty());
    EXPECT_FLOAT_EQ(a.time, 0);
    EXPECT_FALSE(a.find());
}

TEST_F(ArcherTest, TheShootingClockKeepsItsValueWhileNobodyIsNear) {
    Archer& a = archer({0, 0, 0}, 3);
    CrowdMember& m = member({0.5f, 0, 2}, 100);
    seconds(1.0);
    m.owner().setPosition({0, 0, 30});
    seconds(2.0);
    // After one second of presence the clock stands near 2, and two seconds alone neither advance
    // nor reset it.
    const float kept = a.time;
    EXPECT_NEAR(kept, 2.0f, 0.1f);
    m.owner().setPosition({0.5f, 0, 2});
    std::vector<double> pulses, arrows;
    watch(a, 1.0, pulses, arrows);
    ASSERT_FALSE(pulses.empty());
    // The clock resumes where it stopped: from 2 it needs (3 - 2) / 2 = 0.5 s more, not a full 1.5
    // s.
    EXPECT_NEAR(pulses[0], (3.0 - kept) / 2, 2.5 / 60);
}

TEST_F(HazardsTest, AnArrowThatHitsNothingIsGoneFiveSecondsAfterItsFirstFrame) {
    sl::SceneObject& arrow = PoolManager::release(NameCode::arrow, {0, 10, 0});
    // The reference turns empty when the arrow is destroyed, so it can be tested afterwards where
    // a plain reference could not be used.
    const sl::Ref<sl::SceneObject> ref(arrow);
    frames(1);
    const double first = scene.clock().time();
    const glm::vec3 start = arrow.position();
    seconds(4.9);
    ASSERT_TRUE(ref);
    // At 8 units a second the arrow covers about 39 in 4.9 s. All of it is along z, as the next
    // check shows.
    EXPECT_NEAR(glm::distance(ref->position(), start),
                8.0f * static_cast<float>(scene.clock().time() - first), 0.2f);
    EXPECT_NEAR(ref->position().z - start.z, glm::distance(ref->position(), start), 1e-3f);
    seconds(0.15);
    EXPECT_FALSE(ref);
}

TEST_F(HazardsTest, AnArrowIsDestroyedByTheFirstMemberItPassesThroughWhoLosesAHitPoint) {
    CrowdMember& m = member({0, 0, 3}, 3);
    sl::SceneObject& arrow = PoolManager::release(NameCode::arrow, {0, 0.8f, 0});
    const sl::Ref<sl::SceneObject> ref(arrow);
    const std::size_t before = vibrations();
    // Three units at speed 8 take under 0.4 s, so the limit of 1 s is ample. The arrow is
    // destroyed by the hit, not merely switched off.
    ASSERT_GT(runUntil([&] { return !ref; }, 1.0), 0);
    EXPECT_EQ(m.hp, 2);
    EXPECT_EQ(vibrations(), before + 1);
}

TEST_F(HazardsTest, TheLiftMovesUpAndDownFromGameStartOnWithoutSnappingBack) {
    sl::Template t{"Lift", [](sl::SceneObject& root) {
                       root.setTag(NameCode::Obstacle);
                       root.add<Lift>();
                   }};
    sl::SceneObject& lift = scene.instantiate(t, nullptr, {0, 1.5f, 17.5f}, glm::quat(1, 0, 0, 0));
    sl::SceneObject& asleep = scene.instantiate(t, nullptr, {3, 1.5f, 17.5f}, glm::quat(1, 0, 0, 0));
    // This second lift is inactive when the game starts, and the event must not set it moving.
    asleep.setOwnActive(false);
    EXPECT_FLOAT_EQ(lift.find<Lift>()->interval, 1);
    seconds(1);
    EXPECT_FLOAT_EQ(lift.position().y, 1.5f);
    ManagerRegistry::getManager<EventCenter>().eventTrigger(EventCode::GameStart);
    const double start = scene.clock().time();
    // Runs the scene on to t seconds after the start, so the times have to be asked for in rising
    // order.
    auto yAt = [&](double t) {
        seconds(t - (scene.clock().time() - start));
        return lift.position().y;
    };
    // The checks sit 0.05 s inside each rest: still until 1, at 0.7 from 3 to 4, at 2.8 from 6 to
    // 7, and at 0.7 again from 9. The start height of 1.5 is left once and not returned to.
    EXPECT_FLOAT_EQ(yAt(0.95), 1.5f);
    EXPECT_GT(yAt(2.0), 0.7f);
    EXPECT_FLOAT_EQ(yAt(3.05), 0.7f);
    EXPECT_FLOAT_EQ(yAt(3.95), 0.7f);
    EXPECT_FLOAT_EQ(yAt(6.05), 2.8f);
    EXPECT_FLOAT_EQ(yAt(6.95), 2.8f);
    EXPECT_FLOAT_EQ(yAt(9.05), 0.7f);
    EXPECT_FLOAT_EQ(lift.position().z, 17.5f);
    EXPECT_FLOAT_EQ(asleep.position().y, 1.5f);
}

TEST_F(HazardsTest, TheSwingTurnsBackAndForthThroughNinetyDegrees) {
    sl::Template t{"Swing", [](sl::SceneObject& root) { root.add<Swing>(); }};
    sl::SceneObject& swing = scene.instantiate(t, nullptr, {0, 1, 24.5f}, sl::quatFromEuler({0, 0, 45}));
    frames(1);
    ManagerRegistry::getManager<EventCenter>().eventTrigger(EventCode::GameStart);
    const double start = scene.clock().time();
    // Gives the angle in degrees between the swing's rotation and the given one. Like the lift's
    // helper it only runs forward in time.
    auto turnFrom = [&](double t, const glm::vec3& euler) {
        seconds(t - (scene.clock().time() - start));
        return glm::degrees(glm::angle(swing.localRotation() * glm::inverse(sl::quatFromEuler(euler))));
    };
    EXPECT_LT(turnFrom(0.95, {0, 0, 45}), 0.1f);
    EXPECT_LT(turnFrom(2.55, {0, 0, 0}), 0.1f);
    // The swing rests at 0 until about 3.5 s and is at 90 by 6.55 s, but back at 0 by 9.05 s. That
    // is 6.5 s after it first got there, one full cycle.
    EXPECT_LT(turnFrom(3.45, {0, 0, 0}), 0.1f);
    EXPECT_GT(turnFrom(5.0, {0, 0, 0}), 1.0f);
    EXPECT_LT(turnFrom(6.55, {0, 0, 90}), 0.1f);
    EXPECT_LT(turnFrom(7.45, {0, 0, 90}), 0.1f);
    EXPECT_LT(turnFrom(9.05, {0, 0, 0}), 0.1f);
}

// Each mover says how long its cycle takes: the planner times its jumps over it, and from the
// second cycle on the mover stands, at every moment, where it stood a cycle earlier.
TEST_F(HazardsTest, EveryMoverIsBackWhereItWasOneCycleLater) {
    struct Case {
        const char* what;
        std::function<void(sl::SceneObject&)> build;
        std::function<double(const sl::SceneObject&)> cycle;
        // The expected cycle is written out here, so changing a mover's rests or speeds means
        // changing this number too.
        double seconds;
    };
    const Case cases[] = {
        {"lift", [](sl::SceneObject& o) { o.add<Lift>(); },
         [](const sl::SceneObject& o) { return o.find<Lift>()->cycleSeconds(); }, 6.0},
        {"swing", [](sl::SceneObject& o) { o.add<Swing>(); },
         [](const sl::SceneObject& o) { return o.find<Swing>()->cycleSeconds(); }, 6.5},
        {"sliding door", [](sl::SceneObject& o) { o.add<Door>(DoorTuning{.slides = true}); },
         [](const sl::SceneObject& o) { return o.find<Door>()->cycleSeconds(); }, 5.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sl::SceneObject& mover = scene.instantiate(sl::Template{c.what, c.build}, nullptr, {0, 1.5f, 10},
                                                   sl::quatFromEuler({0, 0, 45}));
        const double cycle = c.cycle(mover);
        EXPECT_DOUBLE_EQ(cycle, c.seconds);
        // The mover gets a frame before the event, so it is already running in the scene when the
        // game starts.
        frames(1);
        ManagerRegistry::getManager<EventCenter>().eventTrigger(EventCode::GameStart);
        const double start = scene.clock().time();
        auto poseAt = [&](double t) {
            seconds(t - (scene.clock().time() - start));
            return std::pair(mover.position(), mover.localRotation());
        };
        // Moments through the second cycle, rests and moves alike, then the same in the third.
        const double moments[] = {0.3, 1.2, 2.0, 3.1, 4.4, 4.9};
        std::vector<std::pair<glm::vec3, glm::quat>> second;
        for (const double at : moments) second.push_back(poseAt(cycle + at));
        for (std::size_t i = 0; i < std::size(moments); ++i) {
            const auto [position, rotation] = poseAt(2 * cycle + moments[i]);
            EXPECT_LT(glm::distance(position, second[i].first), 1e-3f) << "at " << moments[i];
            EXPECT_LT(glm::degrees(glm::angle(rotation * glm::inverse(second[i].second))), 0.1f)
                << "at " << moments[i];
        }
        // The next case triggers the start event again, so this mover is removed first and a frame
        // is run before the next one is made.
        mover.destroy();
        frames(1);
    }
}

}  // namespace
