// Which pairs report what, when contacts begin and end, and who hears of them.
#include <algorithm>

#include "PhysicsFixture.h"
#include "platform/physics/CapsuleCollider.h"

namespace sl::test {
namespace {

struct Side {
    Motion motion;
    bool trigger;
};
constexpr Side Ss{Motion::Fixed, false}, St{Motion::Fixed, true};
constexpr Side Ks{Motion::Kinematic, false}, Kt{Motion::Kinematic, true};
constexpr Side Ds{Motion::Dynamic, false}, Dt{Motion::Dynamic, true};

enum class Reports { Nothing, Collision, Trigger };

struct PairCase {
    const char* name;
    Side a, b;
    Reports reports;
};

// Every unordered pair of {static, kinematic, dynamic} × {solid, trigger}.
const PairCase kPairs[] = {
    {"static/static", Ss, Ss, Reports::Nothing},
    {"static/static trigger", Ss, St, Reports::Nothing},
    {"static/kinematic", Ss, Ks, Reports::Nothing},
    {"static/kinematic trigger", Ss, Kt, Reports::Trigger},
    {"static/dynamic", Ss, Ds, Reports::Collision},
    {"static/dynamic trigger", Ss, Dt, Reports::Trigger},
    {"static trigger/static trigger", St, St, Reports::Nothing},
    {"static trigger/kinematic", St, Ks, Reports::Trigger},
    {"static trigger/kinematic trigger", St, Kt, Reports::Trigger},
    {"static trigger/dynamic", St, Ds, Reports::Trigger},
    {"static trigger/dynamic trigger", St, Dt, Reports::Trigger},
    {"kinematic/kinematic", Ks, Ks, Reports::Nothing},
    {"kinematic/kinematic trigger", Ks, Kt, Reports::Trigger},
    {"kinematic/dynamic", Ks, Ds, Reports::Collision},
    {"kinematic/dynamic trigger", Ks, Dt, Reports::Trigger},
    {"kinematic trigger/kinematic trigger", Kt, Kt, Reports::Trigger},
    {"kinematic trigger/dynamic", Kt, Ds, Reports::Trigger},
    {"kinematic trigger/dynamic trigger", Kt, Dt, Reports::Trigger},
    {"dynamic/dynamic", Ds, Ds, Reports::Collision},
    {"dynamic/dynamic trigger", Ds, Dt, Reports::Trigger},
    {"dynamic trigger/dynamic trigger", Dt, Dt, Reports::Trigger},
};

using ContactRulesTest = PhysicsTest;

TEST_F(ContactRulesTest, EveryPairReportsByTheRules) {
    for (const PairCase& c : kPairs) {
        SCOPED_TRACE(c.name);
        Scene s;
        s.addService<PhysicsWorld>();
        auto make = [&s](const char* name, Side side, glm::vec3 at) -> SceneObject& {
            SceneObject& o = s.createObject(name);
            o.setPosition(at);
            if (side.motion != Motion::Fixed) {
                auto& body = o.add<RigidBody>();
                body.setKinematic(side.motion == Motion::Kinematic);
                body.setAffectedByGravity(false);
            }
            o.add<SphereCollider>(0.5f).setTrigger(side.trigger);
            o.add<ContactLog>();
            return o;
        };
        SceneObject& a = make("A", c.a, {0, 0, 0});
        SceneObject& b = make("B", c.b, {0.8f, 0, 0});
        s.frame(kStep);
        b.setPosition({10, 0, 0});  // written by code, whatever b is
        s.frame(kStep);
        s.frame(kStep);

        const ContactKind begin =
            c.reports == Reports::Trigger ? ContactKind::TriggerBegin : ContactKind::CollisionBegin;
        const ContactKind end =
            c.reports == Reports::Trigger ? ContactKind::TriggerEnd : ContactKind::CollisionEnd;
        for (auto [self, other] : {std::pair{&a, "B"}, std::pair{&b, "A"}}) {
            const auto& heard = self->find<ContactLog>()->heard;
            if (c.reports == Reports::Nothing) {
                EXPECT_TRUE(heard.empty()) << self->name() << " heard " << heard.size();
                continue;
            }
            ASSERT_EQ(heard.size(), 2u) << self->name();
            EXPECT_EQ(heard[0].kind, begin);
            EXPECT_EQ(heard[1].kind, end);
            EXPECT_EQ(heard[0].other, other);
            EXPECT_EQ(heard[0].contact.otherCollider.get(), heard[0].contact.otherObject->find<Collider>());
        }
    }
}

TEST_F(ContactRulesTest, CollisionBeginCarriesPointAndNormalFacingEachSide) {
    SceneObject& floor = slab("floor", {0, 0, 0});
    SceneObject& drop = faller("drop", {0, 0.6f, 0});
    step(20);
    ASSERT_EQ(log(drop).count(ContactKind::CollisionBegin, "floor"), 1);
    const Contact& onBall = log(drop).heard[0].contact;
    const Contact& onFloor = log(floor).heard[0].contact;
    EXPECT_NEAR(onBall.normal.y, 1.0f, 1e-4f);  // from the floor towards the ball
    EXPECT_NEAR(onFloor.normal.y, -1.0f, 1e-4f);
    EXPECT_NEAR(onBall.point.y, 0.0f, 0.02f);
    EXPECT_EQ(onBall.point, onFloor.point);
    // Resting contact does not flicker.
    step(200);
    EXPECT_EQ(log(drop).heard.size(), 1u);
}

TEST_F(ContactRulesTest, TeleportsBeginAndEndOnTheVeryNextStep) {
    SceneObject& zone = slab("zone", {0, 2, 0}, {2, 2, 2}, true);
    SceneObject& mover = ball("mover", {10, 1, 0}, Motion::Kinematic);
    for (int i = 0; i < 6; ++i) {
        mover.setPosition(i % 2 == 0 ? glm::vec3(0, 1, 0) : glm::vec3(10, 1, 0));
        step();
        EXPECT_EQ(log(zone).heard.size(), static_cast<std::size_t>(i + 1));
        EXPECT_EQ(log(zone).heard.back().kind,
                  i % 2 == 0 ? ContactKind::TriggerBegin : ContactKind::TriggerEnd);
    }
}

TEST_F(ContactRulesTest, SleepingBodyTeleportedIntoATriggerEndsAndBeginsNextStep) {
    slab("floor", {0, 0, 0});
    slab("zone", {20, 10, 0}, {4, 4, 4}, true);
    SceneObject& sleeper = faller("sleeper", {0, 0.5f, 0});
    step(300);
    ASSERT_TRUE(sleeper.find<RigidBody>()->asleep());
    ASSERT_EQ(log(sleeper).heard.size(), 1u);
    sleeper.setPosition({20, 8, 0});
    step();
    ASSERT_EQ(log(sleeper).heard.size(), 3u);
    EXPECT_EQ(log(sleeper).count(ContactKind::CollisionEnd, "floor"), 1);
    EXPECT_EQ(log(sleeper).count(ContactKind::TriggerBegin, "zone"), 1);
    EXPECT_LT(sleeper.position().y, 8.0f);  // awake and falling
}

// Cached contact points of a trigger pair, or of a pair with a side moved by code, would outlive the
// contact itself; the pair must end on the step the shapes part.
TEST_F(ContactRulesTest, TriggerPairEndsTheStepTheShapesPart) {
    SceneObject& zone = slab("zone", {0, 0, 0}, {4, 1, 4}, true);  // y from -1 to 0
    SceneObject& diver = ball("diver", {0, 1.05f, 0}, Motion::Kinematic);
    for (int k = 1; k <= 40; ++k) {
        diver.setPosition({0, 1.05f - 0.1f * k, 0});
        step();
    }
    ASSERT_EQ(log(zone).heard.size(), 2u);
    EXPECT_EQ(log(zone).heard[0].step, 6);   // bottom below the top face: y = 0.45
    EXPECT_EQ(log(zone).heard[1].step, 26);  // top below the bottom face: y = -1.55
}

TEST_F(ContactRulesTest, BodyTeleportedThroughAFloorIsNotPulledBack) {
    SceneObject& floor = slab("floor", {0, 0, 0});
    SceneObject& o = faller("o", {0, 0.5f, 0});
    step(10);
    o.find<RigidBody>()->setAffectedByGravity(false);
    // Just under the floor: near enough for the pair to stay, so its cached points would stay too.
    o.setPosition({0, -1.52f, 0});
    step();
    EXPECT_EQ(log(floor).count(ContactKind::CollisionEnd, "o"), 1);
    step(20);
    EXPECT_NEAR(o.position().y, -1.52f, 1e-4f);
}

TEST_F(ContactRulesTest, EndsComeBeforeBeginsWithinAStep) {
    slab("first", {0, 1, 0}, {2, 2, 2}, true);
    slab("second", {10, 1, 0}, {2, 2, 2}, true);
    SceneObject& mover = ball("mover", {0, 0, 0}, Motion::Kinematic);
    step();
    mover.setPosition({10, 0, 0});
    step();
    const auto& heard = log(mover).heard;
    ASSERT_EQ(heard.size(), 3u);
    EXPECT_EQ(heard[1].kind, ContactKind::TriggerEnd);
    EXPECT_EQ(heard[1].other, "first");
    EXPECT_EQ(heard[2].kind, ContactKind::TriggerBegin);
    EXPECT_EQ(heard[2].other, "second");
}

// A collider on a child without its own body belongs to the nearest body above it: it moves with
// that body, follows its rules, never meets the body's other colliders, and both objects hear.
TEST_F(ContactRulesTest, ChildColliderActsForTheBodyAboveIt) {
    SceneObject& wall = slab("wall", {3, 2, 0}, {1, 4, 4});
    SceneObject& runner = scene.createObject("runner");
    runner.setPosition({0, 1, 0});
    auto& body = runner.add<RigidBody>();
    body.setAffectedByGravity(false);
    runner.add<CapsuleCollider>(0.25f, 1.0f);
    listen(runner);
    SceneObject& sensor = runner.createChild("sensor");
    sensor.setLocalPosition({0.5f, 0, 0});
    sensor.add<SphereCollider>(0.5f).setTrigger(true);
    listen(sensor);

    step();
    EXPECT_EQ(sensor.find<Collider>()->attachedBody(), &body);
    EXPECT_TRUE(log(runner).heard.empty());  // the sensor overlaps the capsule: same body
    body.setVelocity({2, 0, 0});
    step(45);  // the sensor's edge reaches the wall at x = 2.5 after 0.75 s, the capsule's never
    EXPECT_EQ(log(sensor).count(ContactKind::TriggerBegin, "wall"), 1);
    EXPECT_EQ(log(runner).count(ContactKind::TriggerBegin, "wall"), 1);
    EXPECT_EQ(log(wall).count(ContactKind::TriggerBegin, "sensor"), 1);
    const auto near = world.overlapSphere(runner.position() + glm::vec3(0.95f, 0, 0), 0.05f);
    EXPECT_NE(std::find(near.begin(), near.end(), sensor.find<Collider>()), near.end());

    // Made kinematic, the sensor follows the body's new rule: still a trigger pair with the wall.
    body.setKinematic(true);
    step();
    EXPECT_EQ(log(sensor).heard.size(), 1u);
}

// A body whose only solid collider sits on a child takes that collider as its shape, offset and
// all; a collider on the body's own object wins over any child's.
TEST_F(ContactRulesTest, BodyTakesItsShapeFromItsOwnObjectFirstThenAChild) {
    slab("floor", {0, 0, 0});
    SceneObject& keg = scene.createObject("keg");
    keg.setPosition({3, 3, 0});
    keg.add<RigidBody>().setLocks(RigidBody::kFreezeTurning);
    keg.createChild("halo").add<SphereCollider>(2.0f).setTrigger(true);  // joins first
    keg.add<BoxCollider>(glm::vec3(1.0f));
    step(150);
    EXPECT_NEAR(keg.position().y, 0.5f, 0.01f);  // stands on its own box, not on the halo

    SceneObject& crate = scene.createObject("crate");
    crate.setPosition({0, 3, 0});
    crate.add<RigidBody>().setLocks(RigidBody::kFreezeTurning);
    SceneObject& shell = crate.createChild("shell");
    shell.setLocalPosition({0, 0.5f, 0});
    shell.add<BoxCollider>(glm::vec3(1.0f));
    listen(crate);
    step(150);
    // The shell's bottom rests on the floor, so the crate's origin is at the shell's bottom.
    EXPECT_NEAR(crate.position().y, 0.0f, 0.01f);
    EXPECT_EQ(log(crate).count(ContactKind::CollisionBegin, "floor"), 1);
}

}  // namespace
}  // namespace sl::test

namespace sl::test {
namespace {

using VanishedTest = PhysicsTest;

// A collider scaled to nothing is out of the simulation until it grows back: no contacts, no query
// hits, and its body neither falls nor saves up the forces exerted on it meanwhile.
TEST_F(VanishedTest, AColliderScaledToNothingIsOutOfTheSimulationUntilItGrows) {
    SceneObject& a = ball("a", {0, 0, 0});
    SceneObject& b = ball("b", {0.2f, 0, 0}, Motion::Dynamic, false, 0.5f, /*gravity=*/true);
    SceneObject& lone = scene.createObject("lone");
    lone.add<SphereCollider>(0.5f);
    lone.setPosition({0, 0, 0.2f});
    b.setLocalScale(glm::vec3(0.0f));
    lone.setLocalScale(glm::vec3(0.0f, 1.0f, 1.0f));
    auto& world = scene.service<PhysicsWorld>();
    for (int i = 0; i < 3; ++i) {
        b.find<RigidBody>()->exertForce({1000, 0, 0});
        step();
    }
    EXPECT_TRUE(log(a).heard.empty());
    EXPECT_EQ(b.position(), glm::vec3(0.2f, 0, 0));
    const auto found = world.overlapSphere({0.1f, 0, 0.1f}, 0.3f);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(&found[0]->owner(), &a);

    b.setLocalScale(glm::vec3(1.0f));
    lone.setLocalScale(glm::vec3(1.0f));
    step(3);
    EXPECT_EQ(log(a).count(ContactKind::CollisionBegin, "b"), 1);
    EXPECT_LT(b.position().y, 0.0f);
    // Three saved steps of that force would have given it 60 units a second along x.
    EXPECT_LT(b.find<RigidBody>()->velocity().x, 10.0f);
    EXPECT_EQ(world.overlapSphere({0.1f, 0, 0.1f}, 0.3f).size(), 3u);
}

// A body waiting outside keeps the velocity it is given for its return, also while everything in
// the world sleeps; told to stand still then, it comes back standing still.
TEST_F(VanishedTest, AWaitingBodyToldToStandStillWhileTheWorldRestsComesBackStill) {
    slab("floor", {0, 0, 0});
    SceneObject& sleeper = faller("sleeper", {0, 0.5f, 0});
    SceneObject& waiting = ball("waiting", {3, 2, 0});
    auto& body = *waiting.find<RigidBody>();
    waiting.setLocalScale(glm::vec3(0.0f));
    body.setVelocity({2, 0, 0});
    step(300);
    ASSERT_TRUE(sleeper.find<RigidBody>()->asleep());
    EXPECT_EQ(body.velocity(), glm::vec3(2, 0, 0));
    for (int i = 0; i < 5; ++i) {
        body.setVelocity(glm::vec3(0.0f));
        step();
    }
    waiting.setLocalScale(glm::vec3(1.0f));
    step(10);
    EXPECT_EQ(waiting.position(), glm::vec3(3, 2, 0));
}

}  // namespace
}  // namespace sl::test
