// The crowd roster: formation rings, the settling pull, door removals, pruning and the loss.
#include <algorithm>
#include <cmath>
#include <functional>
#include <glm/geometric.hpp>
#include <vector>

#include "CrowdFixture.h"

#include <algorithm>

using namespace sl;

namespace {

using Roster = CrowdFixture;

// Calls the roster's ways in and out of the crowd directly and checks its member list against the
// active flags. The list order matters: it decides who gets which slot and who leaves first at a
// door. A member that is switched off stays listed until the roster prunes, so several tests can
// still address it by its old position. Effects that take time, such as staggered removals, growth
// and the loss, show only after frames(); the others are checked at once.
TEST_F(Roster, StartingCrowdFillsTheSixSlotsOfEachRingThenStandsSpreadAroundThem) {
    // Six slots in each of two rings plus one: the smallest crowd with a member left over. The
    // number has to be stored before GameStart makes the roster create the crowd.
    DataStore::setInt(NameCode::initPeopleNum, 13);
    ManagerRegistry::getManager<EventCenter>().eventTrigger(EventCode::GameStart);
    ASSERT_EQ(roster->members.size(), 13u);
    auto slot = [&](int member) {
        return roster->members[static_cast<std::size_t>(member)]->localPosition();
    };
    EXPECT_EQ(slot(0), glm::vec3(0, 0, 1));
    EXPECT_EQ(slot(5), glm::vec3(5, 0, 1));
    EXPECT_EQ(slot(6), glm::vec3(0, 0, 2));  // ring 2, slot 0
    // The thirteenth stands beyond the slots (the farthest is sqrt(29) out here), not on one.
    EXPECT_EQ(slot(12), roster->placeBeyondSlots(0));
    EXPECT_GT(glm::length(slot(12)), std::sqrt(29.0f) + 0.5f);
    // The settling pull goes with a slot. The thirteenth has none and gets 0, although the crowd
    // is big enough for a pull.
    EXPECT_EQ(roster->members[0]->find<CrowdMember>()->timing, 0.5f);
    EXPECT_EQ(roster->members[12]->find<CrowdMember>()->timing, 0.0f);
}

TEST_F(Roster, PlacesBeyondTheSlotsKeepEveryMemberABodyWidthFromEveryOther) {
    std::vector<glm::vec3> places;
    for (int n = 0; n < 600; ++n) places.push_back(roster->placeBeyondSlots(n));
    float nearest = 1e9f, farthest = 0;
    // Compares each pair once, 179,700 distances for 600 places, because neighbours on different
    // rings may be closer than neighbours in the list.
    for (std::size_t i = 0; i < places.size(); ++i) {
        farthest = std::max(farthest, glm::length(places[i]));
        for (std::size_t j = i + 1; j < places.size(); ++j)
            nearest = std::min(nearest, glm::distance(places[i], places[j]));
    }
    // The upper limit for the farthest place comes to 5.39 + 8.25, about 13.6 units from the
    // centre.
    EXPECT_GE(nearest, 0.54f);
    // Rings as full as their length allows: 600 members within a disc not much wider than packed.
    EXPECT_LT(farthest, std::sqrt(29.0f) + 0.55f * 15);
}

TEST_F(Roster, OnlyCrowdsOfFiveOrMoreGetTheSettlingPull) {
    struct Case {
        int count;
        float timing;
    };
    // The cases run on without emptying the crowd: the pull depends on the count passed to
    // create(), and back() is a member of the batch just made.
    for (Case c : {Case{1, 0.0f}, Case{4, 0.0f}, Case{5, 0.5f}}) {
        roster->create(NameCode::PoolCharacter, c.count);
        EXPECT_EQ(roster->members.back()->find<CrowdMember>()->timing, c.timing) << c.count;
        EXPECT_EQ(roster->members.back()->find<CrowdMember>()->parent.get(), roster);
    }
}

TEST_F(Roster, DoorRemovalTakesFromTheEndThreeHundredthsApartCountedFromTheFront) {
    roster->create(NameCode::PoolCharacter, 10);
    roster->removePeopleByDoor(3);
    // Positions 7, 8, 9 go at 0.21, 0.24 and 0.27 s.
    std::vector<int> goneAt;
    // At 60 frames a second 0.21 s is 12.6 frames, so the first member is gone at frame 13; 0.24 s
    // is 14.4, seen at 15, and 0.27 s is 16.2, seen at 17.
    for (int f = 1; f <= 20; ++f) {
        frames(1);
        // The loop below notes the frame once for each member gone, so two leaving in the same
        // frame would give two entries.
        const int gone = 10 - active();
        while (static_cast<int>(goneAt.size()) < gone) goneAt.push_back(f);
    }
    EXPECT_EQ(goneAt, (std::vector<int>{13, 15, 17}));  // the first frames at or past each time
    // No pruning has shifted the list, so position 7 is still the member that stood there at the
    // start.
    EXPECT_FALSE(roster->members[7]->ownActive());
    EXPECT_TRUE(roster->members[6]->ownActive());
}

TEST_F(Roster, DoorNeverRemovesTheLastListedMember) {
    roster->create(NameCode::PoolCharacter, 4);
    // Ten are asked of four: three leave and the front one stays. Half a second is ample, as
    // position 3 is due at 0.09 s.
    roster->removePeopleByDoor(10);
    frames(30);
    EXPECT_EQ(active(), 1);
    EXPECT_TRUE(roster->members[0]->ownActive());
}

TEST_F(Roster, PruneAndCountDropsTheFallenAndKeepsTheOrder) {
    roster->create(NameCode::PoolCharacter, 6);
    const auto keep = std::vector<sl::SceneObject*>{roster->members[0].get(), roster->members[2].get(),
                                                    roster->members[3].get(), roster->members[5].get()};
    roster->members[1]->setOwnActive(false);
    roster->members[4]->setOwnActive(false);
    EXPECT_EQ(roster->pruneAndCount(), 4);
    for (std::size_t i = 0; i < keep.size(); ++i) EXPECT_EQ(roster->members[i].get(), keep[i]);
}

TEST_F(Roster, EmptyCrowdLosesOnceAndOnlyWhilePlaying) {
    frames(2);
    EXPECT_EQ(game->state(), GameState::None);  // nobody yet, but not playing either
    roster->create(NameCode::PoolCharacter, 2);
    game->gameStart();
    for (auto& m : roster->members) m->setOwnActive(false);
    frames(1);
    EXPECT_EQ(game->state(), GameState::Fail);
    EXPECT_FALSE(roster->send);
    game->gameStart();
    frames(1);
    EXPECT_EQ(game->state(), GameState::Gaming);
}

// A short stagger, so a door's newcomers have all jumped within half a second.
class QuickStagger : public Roster {
  protected:
    void SetUp() override {
        crowdTuning.stagger = 0.03f;
        Roster::SetUp();
    }
};

TEST_F(QuickStagger, DoorAdditionsStartAtTheDoorAtZeroSizeAndFollowTheJump) {
    roster->create(NameCode::PoolCharacter, 5);
    // No release yet, so not over land: the newcomers follow the crowd into the water.
    ASSERT_FALSE(ctrl->releasedOverLand());
    roster->addPeopleByDoor(3, {1, 2, 3});
    ASSERT_EQ(roster->members.size(), 8u);
    for (std::size_t i = 5; i < 8; ++i) {
        EXPECT_EQ(roster->members[i]->position(), glm::vec3(1, 2, 3));
        EXPECT_EQ(roster->members[i]->localScale(), glm::vec3(0));
    }
    frames(30);
    EXPECT_EQ(roster->members[7]->localScale(), glm::vec3(1));
    EXPECT_TRUE(roster->members[7]->find<CrowdMember>()->isDown_);
}

TEST_F(Roster, AMemberThePoolHandsOutAgainIsAFreshMember) {
    roster->create(NameCode::PoolCharacter, 1);
    sl::SceneObject& used = *roster->members[0];
    auto& c = *used.find<CrowdMember>();
    // Knocked off by an obstacle after a life of fights and a recruit's conversion.
    c.hp = 0;
    c.converted = true;
    c.onAttack = true;
    c.hitBoss = true;
    c.knockOff();
    ASSERT_TRUE(used.find<sl::Collider>()->trigger());
    used.setOwnActive(false);
    // The pool hands the same object out again; it is listed once.
    roster->addPeopleByDoor(4, {0, 0, 0});
    ASSERT_TRUE(used.ownActive());
    EXPECT_EQ(std::count_if(roster->members.begin(), roster->members.end(),
                            [&](const auto& m) { return m.get() == &used; }),
              1);
    EXPECT_FALSE(used.find<sl::Collider>()->trigger());
    EXPECT_EQ(c.hp, 1);
    // (Falling again already: the newcomers follow a jump into the water.)
    EXPECT_FALSE(c.converted || c.onAttack || c.hitBoss || c.leaving);
    EXPECT_EQ(used.tag(), NameCode::CrowdMember);
}

// Every way into the crowd stops at the ceiling (lowered here to keep the crowd small): members
// still active count, falling or on their way out, as each still has a body in the world.
TEST_F(Roster, NoWayIntoTheCrowdGoesBeyondTheCeiling) {
    struct Case {
        const char* what;
        int start;
        std::function<void(CrowdRoster&)> act;
        int active;
    };
    auto recruit = [](CrowdRoster& r) {
        sl::SceneObject& grey = PoolManager::get(NameCode::PoolCharacter).availableObject();
        grey.setOwnActive(true);
        r.getGray(grey);
        return &grey;
    };
    const std::vector<Case> cases = {
        {"a + door adds up to it", 10,
         [](CrowdRoster& r) {
             r.addPeopleByDoor(5, {0, 0, 0});
         },
         12},
        {"a x10 door adds up to it", 10,
         [](CrowdRoster& r) {
             r.addPeopleByDoor(90, {0, 0, 0});
         },
         12},
        {"a full crowd gains nobody", 12,
         [](CrowdRoster& r) {
             r.addPeopleByDoor(1, {0, 0, 0});
         },
         12},
        {"a starting crowd stops at it", 0, [](CrowdRoster& r) { r.create(NameCode::PoolCharacter, 20); },
         12},
        {"a falling member still counts", 12,
         [](CrowdRoster& r) {
             r.members[3]->find<CrowdMember>()->knockOff();
             r.addPeopleByDoor(3, {0, 0, 0});
         },
         12},
        {"a member gone makes room for one", 12,
         [](CrowdRoster& r) {
             r.members[3]->setOwnActive(false);
             r.addPeopleByDoor(3, {0, 0, 0});
         },
         12},
        {"a recruit with room joins", 11, [&](CrowdRoster& r) { EXPECT_TRUE(recruit(r)->ownActive()); }, 12},
        {"a recruit without room is out of play", 12,
         [&](CrowdRoster& r) {
             const sl::SceneObject* grey = recruit(r);
             EXPECT_FALSE(grey->ownActive());
             EXPECT_TRUE(std::none_of(r.members.begin(), r.members.end(),
                                      [&](const auto& m) { return m.get() == grey; }));
         },
         12},
    };
    roster->ceiling = 12;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (auto& m : roster->members)
            if (m) m->setOwnActive(false);
        roster->pruneAndCount();
        roster->create(NameCode::PoolCharacter, c.start);
        ASSERT_EQ(active(), c.start);
        c.act(*roster);
        EXPECT_EQ(active(), c.active);
        EXPECT_EQ(roster->roomLeft(), 12 - c.active);
    }
}

}  // namespace
