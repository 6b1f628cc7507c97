// The monster boss: hit points and its bar, the win, and the rhythm of its strikes.
#include "WorldFixture.h"

using namespace sl;

namespace {

class BossTest : public world_test::WorldTest {
  protected:
    Boss& boss(float hp, float attackTime = 1, float radius = 2) {
        sl::SceneObject& o = PoolManager::release(NameCode::boss, {0, 0, 0});
        auto& b = *o.find<Boss>();
        b.hp = hp;
        b.attackTime = attackTime;
        b.radius = radius;
        frames(1);
        return b;
    }
    void runInto(Boss& b, sl::SceneObject& by) {
        b.receiveContact(
            sl::ContactKind::CollisionBegin,
            sl::Contact{sl::Ref<sl::Component>(by.find<sl::Collider>()), sl::Ref<sl::SceneObject>(by)});
    }
    static bool flag(const Boss& b, const char* name) { return b.animator->boolValue(name); }
    // A member that has already taken its hit point off the boss.
    CrowdMember& hitter(const glm::vec3& at, int hp) {
        CrowdMember& m = member(at, hp);
        m.hitBoss = true;
        return m;
    }
    // The times at which `target` lost a hit point, in seconds from now, over `duration`.
    std::vector<double> strikes(CrowdMember& target, double duration) {
        std::vector<double> at;
        int hp = target.hp;
        const double start = scene.clock().time();
        for (int i = 0; i < std::lround(duration * 60); ++i) {
            frames(1);
            if (target.hp != hp) at.push_back(scene.clock().time() - start);
            hp = target.hp;
        }
        return at;
    }
};

TEST_F(BossTest, EachMemberRunningIntoItEmptiesItsBarByOneHitPointUntilTheLevelIsWon) {
    Boss& b = boss(3);
    EXPECT_FLOAT_EQ(b.maxHp, 3);
    auto& runner = member({5, 0, 0}, 100);
    game->gameStart();
    const std::size_t before = vibrations();
    // The same member again takes nothing more off: each member hits once.
    runInto(b, runner.owner());
    runInto(b, runner.owner());
    EXPECT_NEAR(b.hpBar->fillAmount(), 2.0f / 3, 1e-5f);
    const float fills[] = {1.0f / 3, 0};
    for (float fill : fills) {
        EXPECT_EQ(game->state(), GameState::Gaming);
        runInto(b, member({5, 0, 0}, 100).owner());
        EXPECT_NEAR(b.hpBar->fillAmount(), fill, 1e-5f);
    }
    EXPECT_EQ(vibrations(), before + 3);
    EXPECT_EQ(game->state(), GameState::Win);
    EXPECT_TRUE(flag(b, "die"));
    EXPECT_FALSE(flag(b, "OnAttack"));
    // A late touch before it goes changes nothing, and the dying boss strikes no more.
    auto& late = member({0.5f, 0, 0}, 1);
    late.hitBoss = true;
    runInto(b, member({5, 0, 0}, 100).owner());
    EXPECT_EQ(game->state(), GameState::Win);
    seconds(0.45);
    EXPECT_TRUE(b.owner().ownActive());
    seconds(0.1);
    EXPECT_FALSE(b.owner().ownActive());
    EXPECT_TRUE(late.owner().ownActive());
}

TEST_F(BossTest, OnlyCrowdMembersHurtIt) {
    Boss& b = boss(3);
    sl::SceneObject& rock = scene.createObject("rock");
    rock.setTag(NameCode::Enemy);
    rock.add<sl::SphereCollider>();
    runInto(b, rock);
    EXPECT_FLOAT_EQ(b.hp, 3);
    EXPECT_FLOAT_EQ(b.hpBar->fillAmount(), 1);
}

TEST_F(BossTest, ABossPlacedWithoutHitPointsDiesAtTheFirstTouch) {
    Boss& b = boss(0);
    auto& runner = member({5, 0, 0});
    game->gameStart();
    runInto(b, runner.owner());
    EXPECT_FLOAT_EQ(b.hpBar->fillAmount(), 0);
    EXPECT_EQ(game->state(), GameState::Win);
}

TEST_F(BossTest, MembersInReachAreStruckEachTimeTheContactTimePassesTheAttackTime) {
    Boss& b = boss(10, 1);
    auto& near = hitter({1, 0, 0}, 100);
    auto& other = hitter({0, 0, 1.5f}, 100);
    const auto at = strikes(near, 3.1);
    ASSERT_EQ(at.size(), 3u);
    // A strike comes each time more than a second of contact has gathered, the frame of the strike
    // counting towards nothing.
    double last = 0;
    for (double t : at) {
        EXPECT_GT(t - last, 1.0 - 1e-6);
        EXPECT_LT(t - last, 1.0 + 1.5 / 60);
        last = t;
    }
    EXPECT_EQ(other.hp, near.hp);
    EXPECT_FALSE(flag(b, "Run"));
    EXPECT_TRUE(flag(b, "OnAttack"));
}

TEST_F(BossTest, ItStrikesOnlyMembersThatHaveHitIt) {
    boss(10, 0.5f);
    auto& onItsWay = member({1.5f, 0, 0}, 2);
    auto& back = hitter({0, 0, 1}, 2);
    seconds(2);
    EXPECT_EQ(onItsWay.hp, 2);
    EXPECT_LT(back.hp, 2);
}

TEST_F(BossTest, TimeWithNobodyInReachDoesNotCount) {
    Boss& b = boss(10, 1);
    auto& first = hitter({1, 0, 0}, 100);
    auto& second = hitter({40, 0, 0}, 100);
    b.animator->setBool("Run", true);
    // 0.7 s of contact, then the first member leaves and nobody is near for 2 s.
    auto at = strikes(first, 0.7);
    EXPECT_TRUE(at.empty());
    first.owner().setPosition({40, 0, 10});
    at = strikes(first, 2.0);
    EXPECT_TRUE(at.empty());
    // Another member comes: the clock resumes at 0.7 s, so the strike comes 0.3 s later.
    second.owner().setPosition({0, 0, 1});
    at = strikes(second, 1.0);
    ASSERT_FALSE(at.empty());
    EXPECT_NEAR(at[0], 0.3, 1.5 / 60);
}

TEST_F(BossTest, AStrikeKillsAMemberWithOneHitPointLeft) {
    boss(10, 0.5f);
    auto& weak = hitter({1, 0, 0}, 1);
    const int killedBefore = activeCopies(NameCode::Blood_1_blue);
    seconds(1.2);
    EXPECT_FALSE(weak.owner().ownActive());
    EXPECT_EQ(activeCopies(NameCode::Blood_2_blue), killedBefore + 1);
}

}  // namespace
