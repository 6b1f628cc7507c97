#include "platform/physics/ContactGroupSolver.h"

#include <numeric>

namespace sl {

int ContactGroupSolver::root(int i) {
    while (parent_[i] != i) {
        parent_[i] = parent_[parent_[i]];
        i = parent_[i];
    }
    return i;
}

btScalar ContactGroupSolver::solveGroup(btCollisionObject** bodies, int numBodies,
                                        btPersistentManifold** manifolds, int numManifolds,
                                        btTypedConstraint** constraints, int numConstraints,
                                        const btContactSolverInfo& info, btIDebugDraw* debugDrawer,
                                        btDispatcher* dispatcher) {
    auto solveAsHanded = [&] {
        return btSequentialImpulseConstraintSolver::solveGroup(bodies, numBodies, manifolds, numManifolds,
                                                               constraints, numConstraints, info, debugDrawer,
                                                               dispatcher);
    };
    // Joints tie bodies together by rows of their own, and small work fits the cache as it is.
    if (numConstraints > 0 || numManifolds <= kSplitAbove) return solveAsHanded();

    // The bodies handed over, numbered by their place in `bodies` for the while; the base solver
    // numbers them afresh and leaves every number at -1 when it is done.
    for (int i = 0; i < numBodies; ++i) bodies[i]->setCompanionId(i);
    auto forgetNumbers = [&] {
        for (int i = 0; i < numBodies; ++i) bodies[i]->setCompanionId(-1);
    };
    // -1 for a body no row changes (the ground, kinematic bodies), -2 for a dynamic body that was
    // not handed over: then the groups cannot be told apart, and everything is solved as handed.
    auto numberOf = [&](const btCollisionObject* o) {
        if (o->isStaticOrKinematicObject()) return -1;
        const int i = o->getCompanionId();
        return i >= 0 && i < numBodies && bodies[i] == o ? i : -2;
    };

    // Each manifold read once: the group its rows belong to is written down for the passes after.
    parent_.resize(static_cast<std::size_t>(numBodies));
    std::iota(parent_.begin(), parent_.end(), 0);
    sides_.resize(static_cast<std::size_t>(numManifolds));
    for (int m = 0; m < numManifolds; ++m) {
        const btPersistentManifold* manifold = manifolds[m];
        auto& [a, b] = sides_[static_cast<std::size_t>(m)];
        // A manifold without points makes no row, and joins nobody.
        if (manifold->getNumContacts() == 0) {
            a = b = -1;
            continue;
        }
        a = numberOf(manifold->getBody0());
        b = numberOf(manifold->getBody1());
        if (a == -2 || b == -2) {
            forgetNumbers();
            return solveAsHanded();
        }
        if (a >= 0 && b >= 0) parent_[root(a)] = root(b);
    }
    // The group of each manifold's rows, and the manifolds of each group, counted at its root. A
    // manifold between two bodies no row changes makes no row either: the base solver skips it.
    groupManifolds_.assign(static_cast<std::size_t>(numBodies), 0);
    for (auto& [a, b] : sides_) {
        a = a >= 0 ? root(a) : b >= 0 ? root(b) : -1;
        if (a >= 0) ++groupManifolds_[static_cast<std::size_t>(a)];
    }

    // Whole groups go to batches in the order they first turn up, a batch taking groups until it
    // holds kBatchManifolds; each batch keeps the handed order of its manifolds and bodies, so
    // every group's rows are solved in the order they would have been.
    groupBatch_.assign(static_cast<std::size_t>(numBodies), -1);
    for (auto& list : batchManifolds_) list.clear();
    for (auto& list : batchBodies_) list.clear();
    int batches = 0;
    int filled = kBatchManifolds;  // manifolds in the batch being filled
    auto batchOf = [&](int group) {
        int& batch = groupBatch_[static_cast<std::size_t>(group)];
        if (batch >= 0) return batch;
        if (filled >= kBatchManifolds) {
            ++batches;
            filled = 0;
            if (batchManifolds_.size() < static_cast<std::size_t>(batches)) {
                batchManifolds_.emplace_back();
                batchBodies_.emplace_back();
            }
        }
        filled += groupManifolds_[static_cast<std::size_t>(group)];
        return batch = batches - 1;
    };
    for (int m = 0; m < numManifolds; ++m)
        if (const int group = sides_[static_cast<std::size_t>(m)].first; group >= 0)
            batchManifolds_[static_cast<std::size_t>(batchOf(group))].push_back(manifolds[m]);
    for (int i = 0; i < numBodies; ++i) {
        // A body no row changes is only read: any batch will do.
        const int batch = numberOf(bodies[i]) >= 0 ? batchOf(root(i)) : (batches > 0 ? 0 : batchOf(i));
        batchBodies_[static_cast<std::size_t>(batch)].push_back(bodies[i]);
    }
    forgetNumbers();
    if (batches <= 1) return solveAsHanded();

    ++splits_;
    for (int k = 0; k < batches; ++k) {
        auto& batchBodies = batchBodies_[static_cast<std::size_t>(k)];
        auto& batchManifolds = batchManifolds_[static_cast<std::size_t>(k)];
        btSequentialImpulseConstraintSolver::solveGroup(
            batchBodies.data(), static_cast<int>(batchBodies.size()), batchManifolds.data(),
            static_cast<int>(batchManifolds.size()), nullptr, 0, info, debugDrawer, dispatcher);
    }
    return 0;
}

}  // namespace sl
