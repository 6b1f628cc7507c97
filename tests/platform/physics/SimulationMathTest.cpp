// The simulation computes with the game's maths, and only the simulation does: the rest of the
// process keeps the C library's sinf, cosf, ...
#include <btBulletDynamicsCommon.h>
#include <dlfcn.h>
#include <gtest/gtest.h>

#include "platform/core/StableMath.h"

// Below, the C library's own: the names were turned into the game's maths for Bullet's headers only.
#undef sinf
#undef powf

namespace sl::test {
namespace {

// Arguments whose exact results lie so near the middle between two floats that the C library and
// the game's maths round them to different neighbours: a result that matches the game's here did
// not come from the C library.
constexpr float kSineArgument = 0.02728f;
constexpr float kDamping = 0.2134f;
constexpr float kStep = 0.02f;

TEST(SimulationMath, TheArgumentsTellTheTwoApart) {
    // Through volatile arguments, so the compiler cannot fold the calls with its own arithmetic.
    const volatile float angle = kSineArgument;
    const volatile float base = 1 - kDamping;
    EXPECT_NE(::sinf(angle), math::sin(kSineArgument));
    EXPECT_NE(::powf(base, kStep), math::pow(1 - kDamping, kStep));
}

TEST(SimulationMath, BulletsCompiledCodeUsesTheGamesMaths) {
    // Damping is the simulation library's own code (not a header's inline function): a powf per step.
    btSphereShape shape(0.5f);
    btRigidBody body(1, nullptr, &shape);
    body.setDamping(kDamping, kDamping);
    body.setLinearVelocity(btVector3(1, 0, 0));
    body.setAngularVelocity(btVector3(0, 1, 0));
    body.applyDamping(kStep);
    const float kept = math::pow(1 - kDamping, kStep);
    EXPECT_EQ(body.getLinearVelocity().x(), kept);
    EXPECT_EQ(body.getAngularVelocity().y(), kept);
}

TEST(SimulationMath, BulletsInlineFunctionsUseTheGamesMaths) {
    // A turn of 2a about a unit axis holds sin(a) in its axis part; this source includes Bullet's
    // headers, so its inline functions are compiled here, with the same mapping as the library.
    const btQuaternion turn(btVector3(0, 0, 1), 2 * kSineArgument);
    EXPECT_EQ(turn.z(), math::sin(kSineArgument));
    EXPECT_EQ(turn.w(), math::cos(kSineArgument));
}

void ownFunction() {}

TEST(SimulationMath, TheProcessKeepsTheCLibrarysFunctions) {
    // Defined in the program, these would replace the C library's for every library in the process
    // (SDL, the GL driver): whoever looks them up by name must get the C library's.
    Dl_info own{};
    ASSERT_NE(dladdr(reinterpret_cast<void*>(&ownFunction), &own), 0);
    for (const char* name : {"sinf", "cosf", "atan2f", "asinf", "acosf", "powf"}) {
        SCOPED_TRACE(name);
        void* found = dlsym(RTLD_DEFAULT, name);
        ASSERT_NE(found, nullptr);
        Dl_info where{};
        ASSERT_NE(dladdr(found, &where), 0);
        EXPECT_NE(where.dli_fbase, own.dli_fbase) << "defined in " << where.dli_fname;
    }
}

}  // namespace
}  // namespace sl::test
