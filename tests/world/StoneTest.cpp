// Stones: the landing-slot order, the occupants on the first slots, archer targets and facing.
#include "WorldFixture.h"

using namespace sl;

namespace {

using world_test::WorldTest;

// Compares axis by axis with a tolerance of 0.0001, since slot positions are sums of a stone's
// place and a local offset and can be rounded.
void expectNear(const glm::vec3& a, const glm::vec3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

// The entries already stand in landing order: all at height 0, at distance 0, then four times 1,
// then about 2.12. Slot i of a stone at the origin is therefore entry i.
const std::vector<glm::vec3> kSixSlots = {{0, 0, 0}, {1, 0, 0},  {-1, 0, 0},
                                          {0, 0, 1}, {0, 0, -1}, {1.5f, 0, 1.5f}};

using StoneTest = WorldTest;

TEST_F(StoneTest, SlotsGoByHeightThenByDistanceFromTheMiddleThenByChildOrder) {
    // In child order: a (2 from the middle), b and c (1 each), then two at height 1, e farther than d.
    const glm::vec3 at(10, 0, 5);
    // No frame runs before the slots and rings are read, so the stone must have them ready when
    // stone() returns.
    Stone& s = stone(at, {{2, 0, 0}, {0, 0, 1}, {-1, 0, 0}, {0.5f, 1, 0}, {0, 1, 0}});
    ASSERT_EQ(s.landingSlots().size(), 5u);
    // Two slots tie on height and on distance 1, so the earlier child wins. Both go before the
    // first child, which is 2 out.
    expectNear(s.landingSlots()[0], at + glm::vec3(0, 0, 1));
    expectNear(s.landingSlots()[1], at + glm::vec3(-1, 0, 0));
    expectNear(s.landingSlots()[2], at + glm::vec3(2, 0, 0));
    // Both remaining slots are one unit up. The one right above the middle has distance 0 and goes
    // before the one 0.5 out, though it was added later.
    expectNear(s.landingSlots()[3], at + glm::vec3(0, 1, 0));
    expectNear(s.landingSlots()[4], at + glm::vec3(0.5f, 1, 0));

    // Six markers per ring, the seventh ignored; the slot markers are gone after the frame.
    ASSERT_EQ(s.innerRing().size(), 6u);
    ASSERT_EQ(s.outerRing().size(), 6u);
    EXPECT_EQ(s.innerRing()[5].get(), &s.owner().child(0).child(5));
    EXPECT_EQ(s.outerRing()[0].get(), &s.owner().child(1).child(0));
    frames(1);
    // The five slot markers have been removed, which leaves the two ring holders.
    EXPECT_EQ(s.owner().childCount(), 2u);
}

TEST_F(StoneTest, EnemiesTakeTheFirstSlotsUpToTheSlotCountLockedAndFacingTheCrowd) {
    // The first slot is at the origin, so the crowd is moved away from it to give each enemy a
    // horizontal direction to face.
    crowdRoot->setPosition({0, 0, -10});
    Stone& s = stone({0, 0, 0}, {{0, 0, 0}, {1, 0, 0}, {-1, 0, 0}},
                     StoneTuning{.hasEnemies = true, .enemyCount = 5, .archerRange = 4.5f});
    frames(1);
    // Five enemies are asked for but there are three slots, so min(5, 3) = 3 appear.
    ASSERT_EQ(s.enemies().size(), 3u);
    EXPECT_TRUE(s.recruits().empty());
    // The fixture's pools start empty, so the pool's size shows how many copies the stone made it
    // create.
    EXPECT_EQ(PoolManager::get(NameCode::enemy).runTimeSize(), 3);
    for (std::size_t i = 0; i < 3; ++i) {
        sl::SceneObject& e = *s.enemies()[i];
        EXPECT_TRUE(e.active());
        EXPECT_EQ(e.parent(), &s.owner());
        expectNear(e.position(), s.landingSlots()[i]);
        // hasArchers is not set here, so giving an archerRange alone must not produce an archer.
        EXPECT_EQ(e.find<Archer>(), nullptr);
        EXPECT_EQ(e.find<sl::RigidBody>()->locks(), 126);
        EXPECT_LT(world_test::horizontalAngleTo(e, crowdRoot->position()), 0.5f);
    }
}

TEST_F(StoneTest, ArchersComeFromTheirOwnPoolWithTheStonesDetectionRadius) {
    Stone& s =
        stone({0, 0, 0}, kSixSlots,
              StoneTuning{.hasEnemies = true, .hasArchers = true, .enemyCount = 2, .archerRange = 4.5f});
    frames(1);
    ASSERT_EQ(s.enemies().size(), 2u);
    // With hasArchers set, enemyCount still gives the number, but the plain enemy pool must stay
    // untouched.
    EXPECT_EQ(PoolManager::get(NameCode::enemy).runTimeSize(), 0);
    for (const auto& e : s.enemies()) EXPECT_FLOAT_EQ(e->find<Archer>()->radius, 4.5f);
}

TEST_F(StoneTest, GreyRecruitsWaitGreyOnTheFirstSlotsPointingAtTheRoster) {
    Stone& s = stone({0, 0, 0}, kSixSlots, StoneTuning{.hasRecruits = true, .recruitCount = 4});
    frames(1);
    ASSERT_EQ(s.recruits().size(), 4u);
    EXPECT_TRUE(s.enemies().empty());
    for (std::size_t i = 0; i < 4; ++i) {
        sl::SceneObject& g = *s.recruits()[i];
        expectNear(g.position(), s.landingSlots()[i]);
        EXPECT_EQ(g.tag(), "Gray");
        const auto& c = *g.find<CrowdMember>();
        EXPECT_TRUE(c.isGray);
        EXPECT_FALSE(c.onAttack);
        EXPECT_EQ(c.parent.get(), roster);
        EXPECT_EQ(g.child(0).find<sl::MeshRenderer>()->color(), glm::vec4(0.75f, 0.75f, 0.75f, 1.0f));
        const auto& body = *g.find<sl::RigidBody>();
        EXPECT_EQ(body.locks(), 116);
        EXPECT_FALSE(body.kinematic());
        EXPECT_FALSE(body.affectedByGravity());
    }
    // Each recruit's colour is its own: one turning blue leaves the others grey.
    s.recruits()[0]->child(0).find<sl::MeshRenderer>()->setColor({0, 0.4f, 1, 1});
    EXPECT_EQ(s.recruits()[1]->child(0).find<sl::MeshRenderer>()->color(),
              glm::vec4(0.75f, 0.75f, 0.75f, 1.0f));
}

TEST_F(StoneTest, ABareStoneSpawnsNothing) {
    // The counts are set while hasEnemies and hasRecruits keep their defaults: a count without its
    // flag must spawn nothing.
    Stone& s = stone({0, 0, 0}, kSixSlots, StoneTuning{.enemyCount = 3, .recruitCount = 3});
    frames(2);
    EXPECT_TRUE(s.enemies().empty());
    EXPECT_TRUE(s.recruits().empty());
    EXPECT_EQ(PoolManager::get(NameCode::enemy).runTimeSize(), 0);
    EXPECT_EQ(PoolManager::get(NameCode::gray).runTimeSize(), 0);
}

TEST_F(StoneTest, ArchersTargetTheCrowdFromTheHighestMemberDownAndWrapAround) {
    // The range of 0.1 is far shorter than the 20 units or so to the markers, so targets must be
    // handed out whatever the range.
    Stone& s =
        stone({0, 0, 0}, kSixSlots,
              StoneTuning{.hasEnemies = true, .hasArchers = true, .enemyCount = 3, .archerRange = 0.1f});
    // Height first, then z, then roster order; inactive members do not count.
    auto& m0 = marker({0, 3, 20});
    auto& m1 = marker({1, 1, 20});
    auto& m2 = marker({2, 2, 25});
    auto& m3 = marker({3, 2, 21});
    auto& m4 = marker({4, 0, 20});
    // At height 10 this one would come first if inactive members counted.
    marker({5, 10, 20}).setOwnActive(false);
    frames(1);
    auto target = [&](std::size_t i) { return s.enemies()[i]->find<Archer>()->target; };
    // The expected order is m0 (height 3), m2 (height 2, z 25), m3 (height 2, z 21), m1 (height
    // 1), m4 (height 0), and archer i takes entry i.
    EXPECT_EQ(target(0), m0.position());
    EXPECT_EQ(target(1), m2.position());
    EXPECT_EQ(target(2), m3.position());

    // Two members are left, in the order m1, m4, so the third archer wraps round to entry 2 % 2 =
    // 0, which is m1.
    for (auto* m : {&m0, &m2, &m3}) m->setOwnActive(false);
    frames(1);
    EXPECT_EQ(target(0), m1.position());
    EXPECT_EQ(target(1), m4.position());
    EXPECT_EQ(target(2), m1.position());

    // Nobody left: every archer keeps the target it had.
    for (auto* m : {&m1, &m4}) m->setOwnActive(false);
    frames(1);
    EXPECT_EQ(target(0), m1.position());
    EXPECT_EQ(target(1), m4.position());
}

TEST_F(StoneTest, AnEnemyTurnsToTheCrowdOnlyWhenItIsMoreThanTwoUnitsAway) {
    crowdRoot->setPosition({0, 0, -10});
    Stone& s = stone({0, 0, 0}, {{0, 0, 0}}, StoneTuning{.hasEnemies = true, .enemyCount = 1});
    frames(1);
    sl::SceneObject& e = *s.enemies()[0];
    // A copy, so the later comparison is with the rotation from before the crowd moved.
    const glm::quat facing = e.rotation();
    // Exactly 2 units away is still too near to cause a turn, so the rotation must be equal to the
    // last bit.
    crowdRoot->setPosition({2, 0, 0});
    frames(1);
    EXPECT_EQ(e.rotation(), facing);
    crowdRoot->setPosition({2.5f, 0, 0});
    frames(1);
    EXPECT_LT(world_test::horizontalAngleTo(e, crowdRoot->position()), 0.5f);
    // Dead enemies stay listed and keep being turned.
    e.setOwnActive(false);
    crowdRoot->setPosition({-3, 0, 0});
    frames(1);
    EXPECT_EQ(s.enemies().size(), 1u);
    EXPECT_LT(world_test::horizontalAngleTo(e, crowdRoot->position()), 0.5f);
}

}  // namespace
