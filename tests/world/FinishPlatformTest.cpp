// The finish: slot order, a place for every member, the defenders, their run, and the win once an
// enemy crowd is gone.
#include <vector>

#include "WorldFixture.h"

using namespace sl;

namespace {

// The tolerance holds for each axis on its own, so a failure names the coordinate that is off. The
// default leaves room for float rounding when local offsets are turned into world positions.
void expectNear(const glm::vec3& a, const glm::vec3& b, float tolerance = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

class EndTest : public world_test::WorldTest {
  protected:
    // A finish at `at`: six fixed children (child 2, the meeting point, 10 ahead), the places'
    // centre under child 3 and the defenders' anchor under child 4 (6 ahead) with its two rings and
    // `defenders` markers, then one crowd slot per entry of `slots`. All positions are local to the finish.
    FinishPlatform& finish(const std::vector<glm::vec3>& slots, const std::vector<glm::vec3>& defenders,
                           const FinishTuning& tuning, const glm::vec3& at = {0, 0, 30}) {
        // The builder keeps its own copies of the lists and the tuning, so it does not depend on
        // the caller's temporaries. It needs `this` only for crowdRoot.
        sl::Template t{"Finish", [this, slots, defenders, tuning](sl::SceneObject& root) {
                           // The code below and the tests reach these children by index, so they
                           // have to be created before any slot. Slots then start at index 6.
                           for (int i = 0; i < 6; ++i) root.createChild("fixed" + std::to_string(i));
                           root.child(2).setLocalPosition({0, 0, 10});
                           auto& centre = root.child(3).createChild("centre");
                           centre.setLocalPosition({0, 0, -2});
                           auto& anchor = root.child(4).createChild("bossPos");
                           anchor.setLocalPosition({0, 0, 6});
                           for (int ring = 0; ring < 2; ++ring) {
                               // The rings go in before the defenders' markers, which makes them
                               // the anchor's children 0 and 1.
                               auto& holder = anchor.createChild("ring");
                               for (int i = 0; i < 6; ++i)
                                   holder.createChild("dir").setLocalPosition(
                                       {static_cast<float>(i), 0, static_cast<float>(ring)});
                           }
                           for (const glm::vec3& d : defenders)
                               anchor.createChild("defender").setLocalPosition(d);
                           for (const glm::vec3& s : slots) root.createChild("slot").setLocalPosition(s);
                           // Laying comes last, when all slots and markers exist. The sorted slots
                           // can be read as soon as this helper returns, before any frame has run.
                           root.add<FinishPlatform>(tuning).lay(&centre, &anchor, crowdRoot);
                       }};
        return *scene.instantiate(t, nullptr, at, glm::quat(1, 0, 0, 0)).find<FinishPlatform>();
    }
    FinishPlatform& enemyCrowd(int count, int slots = 5) {
        std::vector<glm::vec3> defenders;
        // With the default five slots the markers stand at x = -2 to 2, one unit ahead of the
        // anchor, so the middle one is the nearest to it.
        for (int i = 0; i < slots; ++i) defenders.push_back({static_cast<float>(i) - 2, 0, 1});
        return finish({}, defenders, FinishTuning{.defenders = BossType::Crowd, .enemyCount = count});
    }
    FinishPlatform& monster(float hp) {
        return finish({}, {}, FinishTuning{.defenders = BossType::Monster, .bossHp = hp});
    }
    static bool animFlag(const sl::SceneObject& o, const char* name) {
        return o.findBelow<sl::AnimationController>(true)->boolValue(name);
    }
};

// Height has to count: measured flat, the slot 1.5 straight up would be 0 away and come first
// instead of third. The two slots at distance 1 keep the order in which they were created.
TEST_F(EndTest, PlacesGoNearestTheCentreFirstByTheirFullDistance) {
    // From the centre at local (0, 0, -2): distances 3, 1, 2, then 1 again, and 1.5 straight up.
    FinishPlatform& e = finish({{3, 0, -2}, {0, 0, -1}, {0, 0, 0}, {-1, 0, -2}, {0, 1.5f, -2}},
                               {{0, 0, 3}, {0, 0, 1}}, FinishTuning{.defenders = BossType::Crowd});
    const glm::vec3 at(0, 0, 30);
    ASSERT_EQ(e.landingSlots().size(), 5u);
    expectNear(e.landingSlots()[0], at + glm::vec3(0, 0, -1));
    expectNear(e.landingSlots()[1], at + glm::vec3(-1, 0, -2));
    expectNear(e.landingSlots()[2], at + glm::vec3(0, 1.5f, -2));
    expectNear(e.landingSlots()[3], at + glm::vec3(0, 0, 0));
    expectNear(e.landingSlots()[4], at + glm::vec3(3, 0, -2));
    // The defenders' slots, nearest the anchor first; the rings hold six markers each.
    ASSERT_EQ(e.defenderSlots().size(), 2u);
    // The anchor is 6 ahead of the finish, so the marker at local z 1 ends up at 7 and the one at
    // 3 ends up at 9, the reverse of the order they were given in.
    expectNear(e.defenderSlots()[0], at + glm::vec3(0, 0, 7));
    expectNear(e.defenderSlots()[1], at + glm::vec3(0, 0, 9));
    EXPECT_EQ(e.innerRing().size(), 6u);
    EXPECT_EQ(e.outerRing().size(), 6u);
    EXPECT_EQ(e.outerRing()[3]->localPosition(), glm::vec3(3, 0, 1));
    // The slot and marker objects only serve to be read. One frame later just the six fixed
    // children and the two rings are left.
    frames(1);
    EXPECT_EQ(e.owner().childCount(), 6u);
    EXPECT_EQ(e.defendersAnchor()->childCount(), 2u);
}

// Three slots serve 400 members: the first three get the slots themselves, and every later index
// gets a computed place at the same height.
TEST_F(EndTest, EveryMemberGetsAPlaceOfItsOwnEvenBeyondTheFinishsPlaces) {
    FinishPlatform& e = finish({{0, 0, 0}, {2, 0, 0}, {4, 0, 0}}, {}, {});
    const glm::vec3 anchor = e.defendersAnchor()->position();
    std::vector<glm::vec3> places;
    for (int i = 0; i < 400; ++i) {
        const glm::vec3 p = e.placeFor(i);
        if (i < 3) {
            EXPECT_EQ(p, e.landingSlots()[static_cast<std::size_t>(i)]);
        }
        EXPECT_FLOAT_EQ(p.y, e.landingSlots()[0].y);
        // Clear of the defenders' rings (markers up to 5.1 from the anchor in this fixture).
        EXPECT_GT(glm::distance(p, anchor), 5.1f) << i;
        // A member's capsule is 0.5 across: nobody lands inside anybody else.
        for (std::size_t j = 0; j < places.size(); ++j)
            ASSERT_GE(glm::distance(p, places[j]), 0.5f) << "members " << j << " and " << i;
        places.push_back(p);
    }
    // A negative index falls back to the first slot. Asking for 300 again after 400 calls gives
    // the same place, so a place depends on the index and not on what was asked before.
    EXPECT_EQ(e.placeFor(-1), e.landingSlots()[0]);
    EXPECT_EQ(e.placeFor(300), places[300]);

    // Without any slots there is nothing to build places from, and the position of the finish's
    // first child is used.
    FinishPlatform& bare = finish({}, {}, {}, {0, 0, 60});
    EXPECT_EQ(bare.placeFor(4), bare.owner().child(0).position());
}

// Eight enemies are asked for but only five slots exist, so five appear, each in the slot with its
// own index.
TEST_F(EndTest, AnEnemyCrowdFillsTheDefenderSlotsUpToTheirNumber) {
    FinishPlatform& e = enemyCrowd(8, 5);
    frames(1);
    ASSERT_EQ(e.enemyCrowd().size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) {
        sl::SceneObject& o = *e.enemyCrowd()[i];
        EXPECT_TRUE(o.active());
        EXPECT_TRUE(o.find<Enemy>()->defendsFinish());
        EXPECT_EQ(o.find<sl::RigidBody>()->locks(), 116);
        EXPECT_EQ(o.parent(), e.defendersAnchor().get());
        expectNear(o.position(), e.defenderSlots()[i]);
    }
    EXPECT_FALSE(e.boss());
}

TEST_F(EndTest, AMonsterStandsAtTheAnchorFacingTheCrowdWithItsHitPoints) {
    // The crowd is moved aside before the monster appears. From the anchor at z 36 it is then 5
    // across and 36 back, about 8 degrees off the straight line, so facing it differs from merely
    // facing backwards.
    crowdRoot->setPosition({5, 0, 0});
    FinishPlatform& e = monster(30);
    frames(1);
    ASSERT_TRUE(e.boss());
    EXPECT_EQ(e.boss()->parent(), e.defendersAnchor().get());
    expectNear(e.boss()->position(), e.defendersAnchor()->position());
    EXPECT_LT(world_test::horizontalAngleTo(*e.boss(), crowdRoot->position()), 0.5f);
    EXPECT_FLOAT_EQ(e.boss()->find<Boss>()->hp, 30);
    frames(1);
    EXPECT_FLOAT_EQ(e.boss()->find<Boss>()->maxHp, 30);
    EXPECT_TRUE(e.enemyCrowd().empty());
}

TEST_F(EndTest, TheWinComesABeatAfterTheLastDefenderFellIfMembersAreLeft) {
    FinishPlatform& e = enemyCrowd(2);
    for (int i = 0; i < 4; ++i) marker({0, 0, static_cast<float>(i)});
    frames(1);
    game->gameStart();
    // One of two defenders is down. The level must stay in play however long that lasts.
    e.enemyCrowd()[0]->setOwnActive(false);
    seconds(2);
    EXPECT_EQ(game->state(), GameState::Gaming);

    e.enemyCrowd()[1]->setOwnActive(false);
    const double down = scene.clock().time();
    const double won = runUntil([&] { return game->state() == GameState::Win; }, 3);
    // The small allowance below covers rounding of the clock. The one above is a frame and a half
    // at 60 frames a second, as the state is only looked at between frames.
    EXPECT_GE(won - down, FinishPlatform::kWinCheckSeconds - 1e-6);
    EXPECT_LT(won - down, FinishPlatform::kWinCheckSeconds + 1.5 / 60);
    EXPECT_TRUE(e.hasDeclaredWin());
    // Declared once: later frames change nothing, even with the level somehow in play again.
    game->gameStart();
    seconds(3);
    EXPECT_EQ(game->state(), GameState::Gaming);
    EXPECT_EQ(game->decidedReason(), OutcomeReason::EnemiesBeaten);
}

TEST_F(EndTest, WithNobodyLeftTheCheckWaitsForMembers) {
    FinishPlatform& e = enemyCrowd(1);
    auto& m = marker({0, 0, 0});
    // The only member is inactive before the first frame, so the finish finds nobody who could
    // win.
    m.setOwnActive(false);
    frames(1);
    e.enemyCrowd()[0]->setOwnActive(false);
    seconds(3.5);
    EXPECT_EQ(game->state(), GameState::None);
    EXPECT_FALSE(e.hasDeclaredWin());
    m.setOwnActive(true);
    game->gameStart();
    const double from = scene.clock().time();
    // Only an upper limit is checked, because the waiting check may fall anywhere within its
    // interval once a member is back.
    EXPECT_LT(runUntil([&] { return game->state() == GameState::Win; }, 2) - from,
              FinishPlatform::kWinCheckSeconds + 1.5 / 60);
}

TEST_F(EndTest, AFightThatCanNoLongerHappenLosesTheLevelAfterSomeSeconds) {
    FinishPlatform& e = enemyCrowd(3);
    for (int i = 0; i < 3; ++i) marker({0, 0, static_cast<float>(i)});
    frames(1);
    game->gameStart();
    // The stalemate clock must not run before the defenders are sent, however long the crowd takes
    // to arrive.
    seconds(FinishPlatform::kStalemateSeconds + 2);
    EXPECT_EQ(game->state(), GameState::Gaming) << "no run yet, so no fight was due";
    e.sendDefendersToMeet();
    // A defender falls now and then: the fight goes on.
    for (int i = 0; i < 2; ++i) {
        // Each defender falls one second before the limit. The level is still in play after both
        // waits, so each fall starts the count afresh.
        seconds(FinishPlatform::kStalemateSeconds - 1);
        e.enemyCrowd()[static_cast<std::size_t>(i)]->setOwnActive(false);
    }
    EXPECT_EQ(game->state(), GameState::Gaming);
    // Then nothing happens any more.
    const double from = scene.clock().time();
    // The time is counted from the second fall. The defender still standing then shows its winning
    // animation.
    const double lost = runUntil([&] { return game->state() == GameState::Fail; }, 10);
    EXPECT_NEAR(lost - from, FinishPlatform::kStalemateSeconds, 0.1);
    EXPECT_TRUE(animFlag(*e.enemyCrowd()[2], "win"));
}

TEST_F(EndTest, AMonsterFinishNeverDeclaresTheWinItself) {
    FinishPlatform& e = monster(3);
    marker({0, 0, 0});
    frames(1);
    e.boss()->setOwnActive(false);
    // A monster finish has an empty enemy crowd, and an empty crowd must not count as beaten.
    // Otherwise the win would be declared here with the boss's fall.
    EXPECT_FALSE(e.enemyCrowdBeaten());
    seconds(3);
    EXPECT_EQ(game->state(), GameState::None);
}

TEST_F(EndTest, TheMonsterRunsToTheMeetingPointAndARepeatedRunStartsFromWhereItStands) {
    FinishPlatform& e = monster(3);
    frames(1);
    const glm::vec3 meet = e.owner().child(2).position();
    e.sendDefendersToMeet();
    EXPECT_TRUE(animFlag(*e.boss(), "Run"));
    seconds(1.5);
    const glm::vec3 halfway = e.boss()->position();
    EXPECT_GT(glm::distance(halfway, meet), 0.1f);
    e.sendDefendersToMeet();
    // The first run would have ended here; the second one keeps running, and the boss with it.
    seconds(1.6);
    EXPECT_TRUE(animFlag(*e.boss(), "Run"));
    EXPECT_GT(glm::distance(e.boss()->position(), meet), 1e-3f);
    seconds(1.5);
    expectNear(e.boss()->position(), meet);
    EXPECT_FALSE(animFlag(*e.boss(), "Run"));
}

TEST_F(EndTest, AnEnemyCrowdRunsAfterItsAnchorToTheMeetingPoint) {
    FinishPlatform& e = enemyCrowd(3);
    frames(1);
    const glm::vec3 meet = e.owner().child(2).position();
    // The fallen enemy stays in the list, and the loop below expects it to get the same run
    // settings, flag and facing as the others.
    e.enemyCrowd()[2]->setOwnActive(false);
    e.sendDefendersToMeet();
    for (const auto& o : e.enemyCrowd()) {
        EXPECT_FLOAT_EQ(o->find<Enemy>()->timing, 20);
        EXPECT_FLOAT_EQ(o->find<Enemy>()->force, 5);
        EXPECT_TRUE(animFlag(*o, "Run"));
        EXPECT_LT(world_test::horizontalAngleTo(*o, meet), 0.5f);
    }
    seconds(3.1);
    expectNear(e.defendersAnchor()->position(), meet);
    // Pushed along by the pull towards the anchor.
    EXPECT_LT(glm::distance(e.enemyCrowd()[0]->position(), meet), 3.0f);
}

}  // namespace
