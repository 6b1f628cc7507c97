// The physics step with a crowd of capsule characters on four round platforms, through our layer
// (PhysicsWorld: push, step, pull, contacts) and through a bare simulation world built the same way,
// stepped in turn in every iteration so that both see the same machine state. Counters:
//   crowd: 0 = awake, 1 = mostly kinematic (landed), 2 = kinematic and moved by code (jumping),
//          3 = dynamic and left alone until every body sleeps (a crowd standing on its stones)
//   raw_us, ours_us   mean time of one step of each; ratio = ours / raw
//   asleep, raw_asleep   characters asleep in each world at the end
//   sync_us, sim_us, pull_us, contacts_us   where our step's time went
// and the cost of delivering contacts, and of switching a whole crowd kinematic at once.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/ConvexHullCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"

using namespace sl;

namespace {

using SteadyClock = std::chrono::steady_clock;
constexpr float kStep = 0.02f;
constexpr float kRadius = 0.25f, kHeight = 1.0f;  // a character
constexpr float kStoneRadius = 8, kStoneHeight = 2;
const glm::vec3 kStones[4] = {{0, 0, 0}, {18, 0, 0}, {0, 0, 18}, {18, 0, 18}};

// Awake: every character dynamic and kept awake. MostlyKinematic: a landed crowd. Jumping: every
// character kinematic and moved by code every step, as a crowd in mid-jump is. Resting: every
// character dynamic and allowed to sleep, timed once all are asleep.
enum class Crowd { Awake, MostlyKinematic, Jumping, Resting };

// Where the characters stand: a grid on each stone, close enough for neighbours to touch.
std::vector<glm::vec3> places(int count) {
    std::vector<glm::vec3> out;
    for (const glm::vec3& stone : kStones)
        for (float z = -7; z <= 7; z += 0.6f)
            for (float x = -7; x <= 7; x += 0.5f)
                if (x * x + z * z <= 7.5f * 7.5f && static_cast<int>(out.size()) < count)
                    out.push_back(stone + glm::vec3(x, 0.5f * kHeight + 0.001f, z));
    return out;
}

// A landed crowd: nine in ten stand kinematic, the rest still settle.
bool kinematicAt(Crowd crowd, int i) {
    return crowd == Crowd::Jumping || (crowd == Crowd::MostlyKinematic && i % 10 != 0);
}

// The height of a jumping character above its spot at a given step.
float hop(int step, int i) {
    return 0.5f + 0.4f * std::sin(0.2f * static_cast<float>(step) + 0.1f * static_cast<float>(i));
}

double microseconds(SteadyClock::time_point from, SteadyClock::time_point to) {
    return std::chrono::duration<double, std::micro>(to - from).count();
}

// Our layer ------------------------------------------------------------------------------------

struct OurWorld {
    sl::Scene scene;
    sl::PhysicsWorld& world = scene.addService<sl::PhysicsWorld>();
    std::vector<sl::RigidBody*> bodies;
    std::vector<glm::vec3> spots;

    OurWorld(int count, Crowd crowd) : spots(places(count)) {
        const auto prism = sl::ConvexHullCollider::cylinderPoints(kStoneRadius, kStoneHeight);
        for (const glm::vec3& at : kStones) {
            sl::SceneObject& stone = scene.createObject("stone");
            stone.setPosition(at);
            stone.add<sl::ConvexHullCollider>(prism).setCenter({0, -0.5f * kStoneHeight, 0});
        }
        sl::SceneObject& root = scene.createObject("crowd");
        for (int i = 0; i < count; ++i) {
            sl::SceneObject& member = root.createChild("member");
            member.setPosition(spots[i]);
            auto& body = member.add<sl::RigidBody>();
            body.setLocks(sl::RigidBody::kFreezeTurning);
            body.setMaySleep(crowd == Crowd::Resting);
            body.setKinematic(kinematicAt(crowd, i));
            member.add<sl::CapsuleCollider>(kRadius, kHeight);
            bodies.push_back(&body);
        }
    }
    void step() { world.physicsStep(scene, kStep); }
    // Game code moving every character (not timed: the scene graph's cost, not the layer's).
    void jump(int step) {
        for (std::size_t i = 0; i < bodies.size(); ++i)
            bodies[i]->owner().setPosition(spots[i] + glm::vec3(0, hop(step, static_cast<int>(i)), 0));
    }
};

// The same, straight on the simulation ---------------------------------------------------------

struct RawWorld {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    std::vector<std::unique_ptr<btConvexHullShape>> stoneShapes;
    std::vector<std::unique_ptr<btCollisionObject>> stones;
    std::vector<std::unique_ptr<btCapsuleShape>> shapes;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<glm::vec3> spots;

    RawWorld(int count, Crowd crowd) : spots(places(count)) {
        world.setGravity(btVector3(0, -9.81f, 0));
        world.setForceUpdateAllAabbs(false);  // as ours: fixed colliders do not move by themselves
        for (const glm::vec3& at : kStones) {
            auto hull = std::make_unique<btConvexHullShape>();
            for (const glm::vec3& p : sl::ConvexHullCollider::cylinderPoints(kStoneRadius, kStoneHeight))
                hull->addPoint(btVector3(p.x, p.y, p.z), false);
            hull->recalcLocalAabb();
            hull->setMargin(0);
            auto stone = std::make_unique<btCollisionObject>();
            stone->setCollisionShape(hull.get());
            stone->setWorldTransform(
                btTransform(btQuaternion::getIdentity(), btVector3(at.x, at.y - 0.5f * kStoneHeight, at.z)));
            world.addCollisionObject(stone.get());
            stoneShapes.push_back(std::move(hull));
            stones.push_back(std::move(stone));
        }
        for (int i = 0; i < count; ++i) {
            auto shape = std::make_unique<btCapsuleShape>(kRadius, kHeight - 2 * kRadius);
            const bool kinematic = kinematicAt(crowd, i);
            const btScalar mass = kinematic ? 0 : 1;
            btVector3 inertia(0, 0, 0);
            if (!kinematic) shape->calculateLocalInertia(mass, inertia);
            btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape.get(), inertia);
            info.m_startWorldTransform =
                btTransform(btQuaternion::getIdentity(), btVector3(spots[i].x, spots[i].y, spots[i].z));
            auto body = std::make_unique<btRigidBody>(info);
            body->setAngularFactor(btVector3(0, 0, 0));
            if (kinematic)
                body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
            if (crowd != Crowd::Resting) body->setActivationState(DISABLE_DEACTIVATION);
            world.addRigidBody(body.get());
            shapes.push_back(std::move(shape));
            bodies.push_back(std::move(body));
        }
    }
    ~RawWorld() {
        for (auto& b : bodies) world.removeRigidBody(b.get());
        for (auto& s : stones) world.removeCollisionObject(s.get());
    }
    void step() { world.stepSimulation(kStep, 0); }
    // What our push does for a moved kinematic body, done by hand (timed with the step).
    void jump(int step) {
        for (std::size_t i = 0; i < bodies.size(); ++i) {
            const glm::vec3 p = spots[i] + glm::vec3(0, hop(step, static_cast<int>(i)), 0);
            const btTransform pose(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z));
            bodies[i]->setWorldTransform(pose);
            bodies[i]->setInterpolationWorldTransform(pose);
            world.updateSingleAabb(bodies[i].get());
        }
    }
};

// Both worlds, stepped in turn ------------------------------------------------------------------

void StepSideBySide(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const Crowd crowd = static_cast<Crowd>(state.range(1));
    RawWorld raw(count, crowd);
    OurWorld ours(count, crowd);
    // Let them settle; a resting crowd until its bodies have been still long enough to sleep.
    const int settle = crowd == Crowd::Resting ? 400 : 100;
    for (int i = 0; i < settle; ++i) {
        raw.step();
        ours.step();
    }
    double rawTotal = 0, oursTotal = 0, sync = 0, sim = 0, pull = 0, contacts = 0;
    int steps = 0;
    for (auto _ : state) {
        const bool jumping = crowd == Crowd::Jumping;
        if (jumping) ours.jump(++steps);
        const auto t0 = SteadyClock::now();
        if (jumping) raw.jump(steps);
        raw.step();
        const auto t1 = SteadyClock::now();
        ours.step();
        const auto t2 = SteadyClock::now();
        rawTotal += microseconds(t0, t1);
        oursTotal += microseconds(t1, t2);
        const sl::PhysicsStats& s = ours.world.lastStepStats();
        sync += s.syncSeconds;
        sim += s.simulateSeconds;
        pull += s.pullSeconds;
        contacts += s.contactSeconds;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["raw_us"] = rawTotal / n;
    state.counters["ours_us"] = oursTotal / n;
    state.counters["ratio"] = oursTotal / rawTotal;
    state.counters["sync_us"] = sync * 1e6 / n;
    state.counters["sim_us"] = sim * 1e6 / n;
    state.counters["pull_us"] = pull * 1e6 / n;
    state.counters["contacts_us"] = contacts * 1e6 / n;
    state.counters["touching"] = ours.world.lastStepStats().touchingPairs;
    int asleep = 0;
    for (const sl::RigidBody* b : ours.bodies) asleep += b->asleep() ? 1 : 0;
    state.counters["asleep"] = asleep;
    int rawAsleep = 0;
    for (const auto& b : raw.bodies) rawAsleep += b->getActivationState() == ISLAND_SLEEPING ? 1 : 0;
    state.counters["raw_asleep"] = rawAsleep;
}
BENCHMARK(StepSideBySide)
    ->ArgNames({"characters", "crowd"})
    ->ArgsProduct({{100, 1000, 2000}, {0, 1, 2, 3}})
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(2.0);

// Contact delivery ------------------------------------------------------------------------------

class Counter : public sl::Component {
  public:
    long heard = 0;

  protected:
    void onTriggerBegin(const sl::Contact&) override { ++heard; }
    void onTriggerEnd(const sl::Contact&) override { ++heard; }
};

// Kinematic characters jump in and out of a trigger every step: each step one begin or one end per
// character, heard by the character and by the trigger. With range(1) = 0 the trigger stands far
// off: the same moves, no contacts, for the difference.
void ContactDispatch(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const bool contacts = state.range(1) != 0;
    sl::Scene scene;
    auto& world = scene.addService<sl::PhysicsWorld>();
    sl::SceneObject& zone = scene.createObject("zone");
    zone.setPosition(contacts ? glm::vec3(0, 0, 0) : glm::vec3(0, -100, 0));
    zone.add<sl::BoxCollider>(glm::vec3(60, 2, 60)).setTrigger(true);
    zone.add<Counter>();
    std::vector<sl::SceneObject*> members;
    const auto spots = places(count);
    for (int i = 0; i < count; ++i) {
        sl::SceneObject& m = scene.createObject("member");
        m.setPosition(spots[i]);
        m.add<sl::RigidBody>().setKinematic(true);
        m.add<sl::CapsuleCollider>(kRadius, kHeight);
        m.add<Counter>();
        members.push_back(&m);
    }
    bool inside = true;
    double dispatch = 0, sync = 0;
    long events = 0;
    for (auto _ : state) {
        inside = !inside;
        const float dy = inside ? -10.0f : 10.0f;
        for (sl::SceneObject* m : members) m->setPosition(m->position() + glm::vec3(0, dy, 0));
        world.physicsStep(scene, kStep);
        const sl::PhysicsStats& s = world.lastStepStats();
        dispatch += s.contactSeconds;
        sync += s.syncSeconds;
        events += s.contactEvents;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["events_per_step"] = static_cast<double>(events) / n;
    state.counters["contacts_us"] = dispatch * 1e6 / n;
    state.counters["sync_us"] = sync * 1e6 / n;
    if (events > 0) state.counters["ns_per_event"] = dispatch * 1e9 / static_cast<double>(events);
}
BENCHMARK(ContactDispatch)
    ->ArgNames({"characters", "contacts"})
    ->ArgsProduct({{1000}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

// A crowd switched between kinematic and dynamic all at once, as it lands or takes off. Ours
// re-places every body in one batch when it next brings the simulation up to date (here: a query);
// the bare way takes each body out and puts it back. Steps between switches are not timed.
void SwitchWholeCrowd(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const bool bare = state.range(1) != 0;
    std::unique_ptr<RawWorld> raw;
    std::unique_ptr<OurWorld> ours;
    if (bare)
        raw = std::make_unique<RawWorld>(count, Crowd::Awake);
    else
        ours = std::make_unique<OurWorld>(count, Crowd::Awake);
    bool kinematic = false;
    double total = 0;
    for (auto _ : state) {
        kinematic = !kinematic;
        const auto t0 = SteadyClock::now();
        if (bare) {
            for (auto& b : raw->bodies) {
                raw->world.removeRigidBody(b.get());
                b->setCollisionFlags(kinematic
                                         ? b->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT
                                         : b->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
                btVector3 inertia(0, 0, 0);
                if (!kinematic) b->getCollisionShape()->calculateLocalInertia(1, inertia);
                b->setMassProps(kinematic ? 0 : 1, inertia);
                raw->world.addRigidBody(b.get());
                b->forceActivationState(DISABLE_DEACTIVATION);
            }
        } else {
            for (sl::RigidBody* b : ours->bodies) b->setKinematic(kinematic);
            benchmark::DoNotOptimize(ours->world.overlapSphere({0, -50, 0}, 0.1f));
        }
        total += microseconds(t0, SteadyClock::now());
        if (bare)
            raw->step();
        else
            ours->step();
    }
    state.counters["switch_us"] = total / static_cast<double>(state.iterations());
    state.counters["per_body_us"] = total / static_cast<double>(state.iterations()) / count;
}
BENCHMARK(SwitchWholeCrowd)
    ->ArgNames({"characters", "bare"})
    ->ArgsProduct({{1000, 2000}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
