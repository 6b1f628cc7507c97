// The contact solver that hands the simulation's islands on in groups that really touch must give
// the simulation exactly what the plain solver gives, bit for bit.
#include <gtest/gtest.h>

#include <btBulletDynamicsCommon.h>

#include <cstring>
#include <memory>
#include <vector>

#include "platform/physics/ContactGroupSolver.h"

namespace {

// A floor and a chequerboard of stacks of two balls, each diagonal neighbour 1.27 away: their
// boxes overlap, so all of them are one island of the simulation, though each stack pushes only
// on itself and the floor, until the ones shot sideways topple into others and groups meet and
// part.
struct Balls {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<btDiscreteDynamicsWorld> world;
    btBoxShape floorShape{btVector3(40, 0.5f, 40)};
    btSphereShape ball{0.5f};
    btCollisionObject floor;
    std::vector<std::unique_ptr<btDefaultMotionState>> motions;
    std::vector<std::unique_ptr<btRigidBody>> bodies;

    explicit Balls(std::unique_ptr<btSequentialImpulseConstraintSolver> s) : solver(std::move(s)) {
        world = std::make_unique<btDiscreteDynamicsWorld>(&dispatcher, &broadphase, solver.get(), &config);
        world->setGravity(btVector3(0, -9.81f, 0));
        floor.setCollisionShape(&floorShape);
        floor.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
        world->addCollisionObject(&floor);
        btVector3 inertia;
        ball.calculateLocalInertia(1, inertia);
        for (int row = 0; row < 32; ++row)
            for (int column = row % 2; column < 32; column += 2) {
                for (int level = 0; level < 2; ++level) {
                    const btVector3 at(-14.0f + 0.9f * static_cast<float>(column),
                                       0.5f + static_cast<float>(level),
                                       -14.0f + 0.9f * static_cast<float>(row));
                    motions.push_back(
                        std::make_unique<btDefaultMotionState>(btTransform(btQuaternion::getIdentity(), at)));
                    auto body = std::make_unique<btRigidBody>(
                        btRigidBody::btRigidBodyConstructionInfo(1, motions.back().get(), &ball, inertia));
                    if (level == 0 && (row * 32 + column) % 5 == 0)
                        body->setLinearVelocity(btVector3(2.5f, 0, 1.0f));
                    world->addRigidBody(body.get());
                    bodies.push_back(std::move(body));
                }
            }
    }
    ~Balls() {
        for (auto& b : bodies) world->removeRigidBody(b.get());
        world->removeCollisionObject(&floor);
    }
};

TEST(ContactGroupSolver, SolvesAnIslandOfManyTouchingGroupsExactlyAsThePlainSolver) {
    auto grouped = std::make_unique<sl::ContactGroupSolver>();
    sl::ContactGroupSolver* groupedSolver = grouped.get();
    Balls plain(std::make_unique<btSequentialImpulseConstraintSolver>());
    Balls split(std::move(grouped));
    for (int step = 0; step < 240; ++step) {
        plain.world->stepSimulation(1.0f / 50, 0);
        split.world->stepSimulation(1.0f / 50, 0);
    }
    // The island was big enough to be split, most of the time.
    EXPECT_GT(groupedSolver->splits(), 5);
    for (std::size_t i = 0; i < plain.bodies.size(); ++i) {
        const btRigidBody& a = *plain.bodies[i];
        const btRigidBody& b = *split.bodies[i];
        ASSERT_EQ(std::memcmp(&a.getWorldTransform(), &b.getWorldTransform(), sizeof(btTransform)), 0)
            << "ball " << i;
        ASSERT_EQ(std::memcmp(&a.getLinearVelocity(), &b.getLinearVelocity(), sizeof(btVector3)), 0)
            << "ball " << i;
        ASSERT_EQ(std::memcmp(&a.getAngularVelocity(), &b.getAngularVelocity(), sizeof(btVector3)), 0)
            << "ball " << i;
    }
    // And the balls did move: the first was shot.
    EXPECT_GT(plain.bodies[0]->getWorldTransform().getOrigin().distance(btVector3(-14, 0.5f, -14)), 0.3f);
}

}  // namespace
