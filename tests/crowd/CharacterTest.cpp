// One member: hit points, the blood it leaves, falling off, recruits converting.
#include <string>
#include <vector>

#include "CrowdFixture.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"

using namespace sl;

namespace {

class Member : public CrowdFixture {
  protected:
    void SetUp() override {
        CrowdFixture::SetUp();
        for (const char* name : {"Blood_1_blue", "Blood_2_blue"}) {
            auto p = std::make_shared<Pool>();
            p->setObjectTemplate(sl::Template{name, {}});
            p->repeat = true;
            ManagerRegistry::getManager<PoolManager>().initialize({p});
        }
        roster->create(NameCode::PoolCharacter, 1);
        member = roster->members[0]->find<CrowdMember>();
    }
    CrowdMember* member = nullptr;
};

TEST_F(Member, HitPointsCountDownAndTheLastHitKillsWithTwoEffects) {
    struct Case {
        int hp;
        int hitsToDie;
    };
    for (Case c : {Case{1, 1}, Case{3, 3}}) {
        member->owner().setOwnActive(true);
        member->hp = c.hp;
        const int killedBefore = ctrl->killed;
        for (int i = 0; i < c.hitsToDie - 1; ++i) member->hurt(0, OutcomeReason::Outnumbered);
        EXPECT_TRUE(member->owner().ownActive()) << c.hp;
        member->hurt(2.0f, OutcomeReason::Outnumbered);
        EXPECT_FALSE(member->owner().ownActive()) << c.hp;
        EXPECT_EQ(ctrl->killed, killedBefore + 1);
    }
    // The splash stands on the given height, the burst half a unit above the member.
    auto& splash = PoolManager::get("Blood_2_blue").queue.back();
    EXPECT_FLOAT_EQ(splash->position().y, 2.0f);
    EXPECT_FLOAT_EQ(PoolManager::get("Blood_1_blue").queue.back()->position().y,
                    member->owner().position().y + 0.5f);
    // Effects are destroyed by time, not by the member.
    frames(30);
    EXPECT_FALSE(PoolManager::get("Blood_1_blue").queue.back());
}

TEST_F(Member, LeavesTheGameOnTheFirstFrameBelowMinusOne) {
    member->owner().setPosition({0, -1, 0});
    frames(1);
    EXPECT_TRUE(member->owner().ownActive());
    member->owner().setPosition({0, -1.01f, 0});
    frames(1);
    EXPECT_FALSE(member->owner().ownActive());
}

TEST_F(Member, MarkedDownAtTheEndOfItsJumpItCountsAsFallenHalfASecondLater) {
    member->isDown_ = true;
    // High enough that the fall does not reach the water first.
    member->jump({0, 5, 3}, sl::Ease(), 0, 1, 0.5f);
    frames(30 + 29);
    EXPECT_EQ(ctrl->down, 0);
    frames(2);
    EXPECT_EQ(ctrl->down, 1);
    EXPECT_FALSE(member->owner().ownActive());
}

TEST_F(Member, LandingOnAPlaceMakesItKinematicAndReadyToFight) {
    member->jump({0, 0, 3}, sl::Ease(), 0.2f, 1, 0.5f);
    frames(43);
    EXPECT_TRUE(member->rigidbody->kinematic());
    EXPECT_EQ(ctrl->onLife, 1);
    EXPECT_NEAR(member->owner().position().z, 3.0f, 1e-4f);
}

TEST_F(Member, AnObstacleCannotKnockOffAMemberWithoutACollider) {
    std::vector<std::string> lines;
    sl::Log::setSink([&lines](std::string_view line) { lines.emplace_back(line); });
    auto& bare = scene.createObject("Bare");
    bare.add<sl::RigidBody>();
    auto& lone = bare.add<CrowdMember>();
    lone.knockOff();
    EXPECT_FALSE(lone.isDown_);
    EXPECT_EQ(
        lines,
        (std::vector<std::string>{"crowd: 222222 Bare has no collider: an obstacle cannot knock it off"}));
    // A member with its collider falls through the stone as a trigger.
    member->knockOff();
    EXPECT_TRUE(member->isDown_);
    EXPECT_TRUE(member->owner().find<sl::Collider>()->trigger());
    EXPECT_EQ(lines.size(), 1u);
    sl::Log::setSink(nullptr);  // the scene outlives the lines
}

}  // namespace
