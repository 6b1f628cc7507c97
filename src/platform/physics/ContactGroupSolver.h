// Inside the physics module only: the simulation's contact solver, handed its work in groups that
// stay in the processor's cache.
//
// The simulation hands the solver whole islands, and an island is every dynamic body that its
// neighbours' bounding boxes reach, touching or not. A crowd running onto the finish is one island
// of thousands of members whose rows, walked ten times and more a step, no longer fit in the cache
// once the crowd is much above a thousand, while only a few of them touch anything but the ground.
// This solver splits what it is handed into the groups of bodies that really push on one another
// (joined by a contact point), and solves them a batch of a few hundred contacts at a time.
//
// The answer is the same to the last bit: a row only reads and writes its own two bodies, so rows of
// groups that share no dynamic body may be solved in any interleaving as long as each group keeps
// its own order; zero-mass bodies (the ground, kinematic ones) take no change from any row, and
// the iterations stop early only when no row changed anything at all.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <utility>
#include <vector>

namespace sl {

class ContactGroupSolver : public btSequentialImpulseConstraintSolver {
  public:
    btScalar solveGroup(btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds,
                        int numManifolds, btTypedConstraint** constraints, int numConstraints,
                        const btContactSolverInfo& info, btIDebugDraw* debugDrawer,
                        btDispatcher* dispatcher) override;

    // Contact manifolds in one call of the base solver: fewer, and the calls' own upkeep shows;
    // more, and the rows spill out of the cache.
    static constexpr int kBatchManifolds = 256;
    // Work handed over with no more manifolds than this fits the cache as it is, and is solved as
    // it comes: splitting it would only cost a pass over its manifolds.
    static constexpr int kSplitAbove = 1024;
    // Calls so far that were handed on in more than one batch.
    long splits() const { return splits_; }

  private:
    int root(int i);
    long splits_ = 0;
    std::vector<int> parent_;
    // By manifold: its two bodies' numbers, then the group of its rows (first) or -1.
    std::vector<std::pair<int, int>> sides_;
    std::vector<int> groupManifolds_;  // by group root: its manifolds with points
    std::vector<int> groupBatch_;      // by group root: the batch it went to, or -1
    std::vector<std::vector<btCollisionObject*>> batchBodies_;
    std::vector<std::vector<btPersistentManifold*>> batchManifolds_;
};

}  // namespace sl
