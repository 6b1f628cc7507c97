// Type keys: one number per type, whichever way and on whichever thread it is asked for.
#include <gtest/gtest.h>

#include <thread>

#include "platform/core/TypeKey.h"

using namespace sl;

namespace {

struct Base {
    virtual ~Base() = default;
};
struct Derived : Base {};
struct Other {};

TEST(TypeKey, TheStaticAndTheDynamicTypeShareOneKeyAndOtherTypesDiffer) {
    Derived derived;
    const Base& seenAsBase = derived;
    EXPECT_EQ(typeKey<Derived>(), typeKey(typeid(seenAsBase)));
    EXPECT_NE(typeKey<Base>(), typeKey<Derived>());
    EXPECT_NE(typeKey<Other>(), typeKey<Derived>());
    EXPECT_NE(typeKey<Other>(), typeKey<Base>());
}

TEST(TypeKey, AnotherThreadGetsTheSameKey) {
    struct AskedFirstElsewhere {};
    std::size_t there = 0;
    std::thread other([&] { there = typeKey<AskedFirstElsewhere>(); });
    other.join();
    EXPECT_EQ(typeKey(typeid(AskedFirstElsewhere)), there);
}

}  // namespace
