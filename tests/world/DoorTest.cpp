// Math doors: labels, the arithmetic on the crowd, when a door acts, group locks, and sliding.
#include "WorldFixture.h"
#include "crowd/AimMarker.h"
#include "platform/ui/TextLabel.h"
#include "world/Door.h"
#include "world/DoorGroup.h"
#include "world/DoorMath.h"

using namespace sl;

namespace {

// Doors are built from small templates, bound to the fixture's roster and handed their contacts
// directly, so no test waits for physics to find a touch. A lone door changes the roster during
// the contact call, while doors in a group are settled in the following frame, which is why the
// group tests run one before counting. Additions lengthen the member list at once. Removals do not
// shorten it at the contact, so tests of removals let time pass and count active members instead.
class DoorTest : public world_test::WorldTest {
  protected:
    void SetUp() override {
        // The base set-up has to come first, because the roster used below comes from it.
        WorldTest::SetUp();
        auto& ctrlObject = scene.createObject("Ctrl");
        // Only its state and its marker are read here; its own hooks stay out of the way.
        ctrl = &ctrlObject.add<CrowdController>();
        ctrl->setEnabled(false);
        auto& markerObject = ctrlObject.createChild("marker");
        markerObject.setPosition({0, -3, 20});
        ctrl->lead(roster, &markerObject.add<AimMarker>());
        roster->crowdCtrl = ctrl;
        // A door ignores touches while the crowd is in Prepare or Onland, so the tests start from
        // a jump.
        ctrl->setState(CrowdState::Jump);
        // The toucher is not listed in the roster, so it never enters the counts: a crowd of 3 and
        // a door of +5 give 8 members, not 9.
        toucher = &scene.instantiate(world_test::characterTemplate("toucher"));
        toucher->setPosition({0.2f, 1.0f, 4.0f});
    }

    static sl::Template doorTemplate(DoorMath op, int n, bool slides) {
        return {"Door", [op, n, slides](sl::SceneObject& root) {
                    root.add<sl::BoxCollider>(glm::vec3(2.4f, 2.4f, 0.2f)).setTrigger(true);
                    // This text is what remains visible when the operation is none of the four
                    // known ones, so it must differ from every real label.
                    root.createChild("label").add<sl::TextLabel>().setText("door");
                    DoorTuning tuning;
                    tuning.operation = op;
                    tuning.number = n;
                    tuning.slidesToNegativeFirst = slides;
                    tuning.slides = slides;
                    root.add<Door>(tuning);
                }};
    }
    // No frame runs here, so a sliding door still stands at the given position when it is
    // returned.
    Door& door(DoorMath op, int n, const glm::vec3& at = {1, 2, 5}, bool slides = false) {
        auto& d =
            *scene.instantiate(doorTemplate(op, n, slides), nullptr, at, glm::quat(1, 0, 0, 0)).find<Door>();
        d.actOn(roster);
        return d;
    }
    void touch(Door& d, sl::SceneObject& by) {
        d.receiveContact(
            sl::ContactKind::TriggerBegin,
            sl::Contact{sl::Ref<sl::Component>(by.find<sl::Collider>()), sl::Ref<sl::SceneObject>(by)});
    }
    void crowdOf(int n) {
        for (int i = 0; i < n; ++i) marker({static_cast<float>(i), 0, 0});
    }
    // Counts members still in play, which can be fewer than the list holds: empty entries and
    // switched-off members are skipped.
    int active() const {
        int n = 0;
        for (const auto& m : roster->members)
            if (m && m->ownActive()) ++n;
        return n;
    }

    CrowdController* ctrl = nullptr;
    sl::SceneObject* toucher = nullptr;
};

TEST_F(DoorTest, TheLabelShowsTheSignAndTheNumber) {
    struct Case {
        DoorMath op;
        int n;
        const char* label;
    } cases[] = {{DoorMath::Add, 10, "+10"},
                 {DoorMath::Subtract, 3, "-3"},
                 {DoorMath::Multiply, 2, "×2"},
                 {DoorMath::Divide, 2, "÷2"},
                 {static_cast<DoorMath>(7), 2, "door"}};
    for (const Case& c : cases) {
        Door& d = door(c.op, c.n);
        EXPECT_FALSE(d.used());
        ASSERT_TRUE(d.label());
        EXPECT_EQ(d.label()->text(), c.label);
    }
}

// For a removal listedAtOnce equals the crowd, since the list keeps its length at the contact. An
// activeLater of -1 skips the fixed figure and leaves the count to the comparison with the
// forecast.
struct Arithmetic {
    DoorMath op;
    int n;
    int crowd;
    int listedAtOnce;  // members right after the contact (additions)
    int activeLater;   // active members once the removals have run
};

class DoorArithmeticTest : public DoorTest, public ::testing::WithParamInterface<Arithmetic> {};

// The second of game time gives removals time to finish. The forecast is compared in every row, so
// the additions marked -1 are still checked: 7 members and +10 must give 17 active ones.
TEST_P(DoorArithmeticTest, TheFirstMemberThroughChangesTheWholeCrowd) {
    const Arithmetic& c = GetParam();
    crowdOf(c.crowd);
    Door& d = door(c.op, c.n);
    touch(d, *toucher);
    EXPECT_TRUE(d.used());
    EXPECT_EQ(static_cast<int>(roster->members.size()), c.listedAtOnce);
    seconds(1);
    if (c.activeLater >= 0) {
        EXPECT_EQ(active(), c.activeLater);
    }
    // The autoplay bot chooses doors by the same arithmetic, so its forecast is what happens.
    EXPECT_EQ(crowdAfterDoor(c.op, c.n, c.crowd), active());
}

// Division rounds up: 7 by 2 leaves 4, 7 by 3 leaves 3 and 10 by 3 leaves 4. A factor or divisor
// of 0 changes nothing, just like 1.
INSTANTIATE_TEST_SUITE_P(
    Table, DoorArithmeticTest,
    ::testing::Values(Arithmetic{DoorMath::Add, 10, 7, 17, -1}, Arithmetic{DoorMath::Multiply, 3, 7, 21, -1},
                      Arithmetic{DoorMath::Multiply, 1, 7, 7, 7}, Arithmetic{DoorMath::Multiply, 0, 7, 7, 7},
                      Arithmetic{DoorMath::Divide, 2, 7, 7, 4}, Arithmetic{DoorMath::Divide, 3, 7, 7, 3},
                      Arithmetic{DoorMath::Divide, 3, 10, 10, 4}, Arithmetic{DoorMath::Divide, 1, 7, 7, 7},
                      Arithmetic{DoorMath::Divide, 0, 7, 7, 7}, Arithmetic{DoorMath::Subtract, 3, 7, 7, 4},
                      // The roster never lets a door take the last member.
                      Arithmetic{DoorMath::Subtract, 10, 4, 4, 1}));

TEST_F(DoorTest, NewMembersStartAtTheTouchersSideNearestTheDoorsFoot) {
    crowdOf(2);
    Door& d = door(DoorMath::Add, 2, {1, 2, 5});
    touch(d, *toucher);
    ASSERT_EQ(roster->members.size(), 4u);
    // The toucher's box: x -0.1 … 0.5, y 1 … 2.6, z 3.7 … 4.3; the door's foot is (1, 1.5, 5).
    const glm::vec3 p = roster->members[2]->position();
    // The start is the door's foot clamped into the toucher's box: x 1 is cut to 0.5 and z 5 to
    // 4.3, while y 1.5 already lies inside and stays.
    EXPECT_NEAR(p.x, 0.5f, 1e-4f);
    EXPECT_NEAR(p.y, 1.5f, 1e-4f);
    EXPECT_NEAR(p.z, 4.3f, 1e-4f);
    EXPECT_EQ(roster->members[3]->position(), p);
}

TEST_F(DoorTest, ADoorActsOnlyOnceAndOnlyForAMemberOfACrowdInTheAir) {
    crowdOf(3);
    sl::SceneObject& stranger = scene.instantiate(world_test::characterTemplate("stranger"));
    stranger.setTag("Gray");
    Door& d = door(DoorMath::Add, 5);

    // Each refused touch has a single cause: here the crowd is jumping and only the tag is wrong,
    // below the toucher is right and only the state is wrong.
    touch(d, stranger);
    ctrl->setState(CrowdState::Prepare);
    touch(d, *toucher);
    ctrl->setState(CrowdState::Onland);
    touch(d, *toucher);
    EXPECT_FALSE(d.used());
    EXPECT_EQ(roster->members.size(), 3u);

    // The refused touches must not have used the door up. It now adds 5 to 3, and a second action
    // would make 13 instead of 8.
    ctrl->setState(CrowdState::Jump);
    touch(d, *toucher);
    touch(d, *toucher);
    EXPECT_EQ(roster->members.size(), 8u);
}

TEST_F(DoorTest, AGroupLetsOneDoorActOnceEvenWhenTwoAreTouchedInOneStep) {
    crowdOf(3);
    auto build = [this](std::vector<int> counts) {
        sl::Template t{"Group", [counts](sl::SceneObject& root) {
                           for (int n : counts) root.createChild("Door").add<Door>(DoorTuning{.number = n});
                           root.add<DoorGroup>();
                       }};
        auto& group = *scene.instantiate(t).find<DoorGroup>();
        for (auto& d : group.doors) d->actOn(roster);
        return &group;
    };
    DoorGroup* group = build({2, 3});
    ASSERT_EQ(group->doors.size(), 2u);
    EXPECT_FALSE(group->getTrigger());
    touch(*group->doors[0], *toucher);
    frames(1);
    EXPECT_TRUE(group->getTrigger());
    EXPECT_TRUE(group->doors[1]->used());
    touch(*group->doors[1], *toucher);
    frames(1);
    // The first door alone makes 3 + 2 = 5; had the locked one acted too, there would be 8.
    EXPECT_EQ(roster->members.size(), 5u);

    // Touched in the same physics step: the door touched by the member leading the jump acts
    // (the first listed), and of two doors touched by one member, the first of the group.
    struct Case {
        const char* about;
        std::vector<int> counts;
        std::vector<std::pair<std::size_t, int>> touches;  // door, listed member (-1: not listed)
        std::size_t added;
    };
    // All three stand in the same place, so only their order in the roster can decide between
    // them.
    std::vector<sl::SceneObject*> listed;
    for (int i = 0; i < 3; ++i) listed.push_back(&member({0.2f, 1.0f, 4.0f}).owner());
    for (const Case& c : {Case{"one member, both doors", {1, 4}, {{1, -1}, {0, -1}}, 1},
                          Case{"the leading member decides", {1, 4}, {{0, -1}, {1, 0}}, 4},
                          Case{"the leader of two listed", {2, 5}, {{1, 2}, {0, 1}}, 2}}) {
        SCOPED_TRACE(c.about);
        // Each case needs a fresh group, since one that has acted stays locked, and a fresh count,
        // since the roster keeps growing.
        DoorGroup* twin = build(c.counts);
        const std::size_t before = roster->members.size();
        // Every case with two touches delivers the losing or later door in an order that a
        // first-come rule would get wrong: in the first, door 1 is touched before door 0, yet door
        // 0 acts and adds 1.
        for (const auto& [d, m] : c.touches)
            touch(*twin->doors[d], m < 0 ? *toucher : *listed[static_cast<std::size_t>(m)]);
        frames(1);
        EXPECT_EQ(roster->members.size(), before + c.added);
    }

    // A group without doors has nothing to lock it and must cope with the empty list.
    EXPECT_FALSE(build({})->getTrigger());
}

TEST_F(DoorTest, ASecondDoorOfTheJumpCountsOnlyTheMembersTheFirstLeft) {
    for (int i = 0; i < 10; ++i) member({static_cast<float>(i), 0, 0});
    Door& minus = door(DoorMath::Subtract, 5);
    Door& times = door(DoorMath::Multiply, 2, {1, 2, 8});
    // No frame passes between the two touches, so the five members taken out are still listed when
    // the second door acts. It adds 5 for the 5 living ones, and 10 listed become 15.
    touch(minus, *toucher);
    EXPECT_EQ(roster->livingCount(), 5);
    touch(times, *toucher);
    // Five taken out, five left and doubled: not the ten still listed doubled to fifteen.
    EXPECT_EQ(roster->members.size(), 15u);
}

TEST_F(DoorTest, ASlidingDoorRunsBetweenTheEndsAndStopsWhereItIsTouched) {
    // Sliding, towards negative x first.
    Door& d = door(DoorMath::Add, 1, {0, 2, 5}, true);
    frames(1);
    const double start = scene.clock().time();
    // Takes a time since the start, not a step, so calls must come with rising times; measuring
    // against the clock keeps rounding to whole frames from adding up.
    auto xAt = [&](double t) {
        seconds(t - (scene.clock().time() - start));
        return d.owner().position().x;
    };
    // The checks fit a rest of about half a second before each pass and about two seconds of
    // travel: leaving at 0.5, at -3 by 2.5, leaving at 3 and at +3 by 5.
    EXPECT_FLOAT_EQ(xAt(0.45), 0.0f);
    EXPECT_GT(xAt(1.5), -3.0f);
    EXPECT_FLOAT_EQ(xAt(2.55), -3.0f);
    EXPECT_FLOAT_EQ(xAt(2.95), -3.0f);
    EXPECT_FLOAT_EQ(xAt(5.05), 3.0f);
    // The next pass starts from the end it reached, not from where the door was placed.
    EXPECT_FLOAT_EQ(xAt(5.45), 3.0f);
    EXPECT_FLOAT_EQ(xAt(7.6), -3.0f);
    EXPECT_FLOAT_EQ(d.owner().position().y, 2.0f);

    const float midway = xAt(8.5);
    EXPECT_GT(midway, -3.0f);
    EXPECT_LT(midway, 3.0f);
    touch(d, *toucher);
    EXPECT_FLOAT_EQ(xAt(12), midway);
}

TEST_F(DoorTest, AStandingDoorStaysPut) {
    Door& d = door(DoorMath::Add, 1, {1, 2, 5});
    // Longer than a sliding door needs to reach its first end, which it has done by 2.55 s.
    seconds(3);
    EXPECT_EQ(d.owner().position(), glm::vec3(1, 2, 5));
}

}  // namespace
