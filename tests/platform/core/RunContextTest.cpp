// The run context: state per run, the active run, and who takes over when the active one ends.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/RunContext.h"
#include "platform/core/Scene.h"

using namespace sl;

namespace {

struct Counter {
    int value = 0;
};

// Records its release, and whether its run was the active one then, into a list that outlives
// the context.
struct Releases {
    std::vector<std::string>* log = nullptr;
    std::string name;
    const RunContext* run = nullptr;
    ~Releases() {
        if (log) log->push_back(name + (RunContext::current() == run ? " in its run" : " elsewhere"));
    }
};
struct First : Releases {};
struct Second : Releases {};

TEST(RunContext, EachRunHasItsOwnStateAndTheLastActivatedIsReached) {
    EXPECT_EQ(RunContext::current(), nullptr);
    EXPECT_THROW(RunContext::active<Counter>(), std::logic_error);
    RunContext a;
    RunContext::active<Counter>().value = 1;
    {
        RunContext b;
        EXPECT_TRUE(b.isActive());
        EXPECT_EQ(RunContext::active<Counter>().value, 0) << "a new run starts fresh";
        RunContext::active<Counter>().value = 2;
        a.activate();
        EXPECT_EQ(RunContext::active<Counter>().value, 1);
        b.activate();
        // b ends while active: a takes over.
    }
    EXPECT_TRUE(a.isActive());
    EXPECT_EQ(RunContext::active<Counter>().value, 1);

    auto c = std::make_unique<RunContext>();
    a.activate();
    c.reset();  // an inactive run ends: the active one stays
    EXPECT_TRUE(a.isActive());
}

TEST(RunContext, StateIsReleasedInReverseOrderWhileItsRunIsStillActive) {
    std::vector<std::string> log;
    RunContext outer;
    {
        RunContext run;
        run.state<First>() = {{&log, "first", &run}};
        run.state<Second>() = {{&log, "second", &run}};
        log.clear();  // the temporaries
        outer.activate();
    }
    EXPECT_EQ(log, (std::vector<std::string>{"second in its run", "first in its run"}));
    EXPECT_TRUE(outer.isActive());
}

TEST(RunContext, EveryScenesLogSinkIsItsOwn) {
    std::vector<std::string> first, second;
    Scene a;
    Log::setSink([&first](std::string_view line) { first.emplace_back(line); });
    Scene b;
    Log::setSink([&second](std::string_view line) { second.emplace_back(line); });
    Log::warn("test", "to b");
    a.frame(1.0 / 60);  // a frame activates its scene's run
    Log::warn("test", "to a");
    EXPECT_EQ(first, (std::vector<std::string>{"test: to a"}));
    EXPECT_EQ(second, (std::vector<std::string>{"test: to b"}));
}

}  // namespace
