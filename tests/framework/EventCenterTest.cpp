// The event bus: handlers as (receiver, method) pairs, triggered in order from a snapshot.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/EventCenter.h"
#include "framework/EventCode.h"
#include "platform/core/Scene.h"

using namespace sl;

namespace {

// Registers listener methods on an EventCenter under event names, triggers those names and
// compares the order of the calls. The Listener methods append their id and name to this shared
// list, which SetUp empties so that tests do not see each other's calls. The bus keeps a list of
// pairs per name and runs a copy of it on each trigger, so a handler can change the list while it
// is running.
std::vector<std::string> g_calls;

struct Listener : sl::Component {
    std::string id;
    EventCenter* events = nullptr;
    void A() { g_calls.push_back(id + ".A"); }
    void B() { g_calls.push_back(id + ".B"); }
    // Changes the list of the very event it is called for, which makes the snapshot visible.
    void AddsAndRemoves() {
        g_calls.push_back(id + ".AddsAndRemoves");
        events->addEventListener(EventCode::GameStart, this, &Listener::B);
        events->removeListener(EventCode::GameStart, this, &Listener::A);
    }
};

class EventCenterTest : public ::testing::Test {
  protected:
    void SetUp() override {
        g_calls.clear();
        // Both listeners share one object, so they can be told apart only as components.
        auto& o = scene.createObject("o");
        events = &o.add<EventCenter>();
        one = &o.add<Listener>();
        one->id = "one";
        one->events = events;
        two = &o.add<Listener>();
        two->id = "two";
    }
    sl::Scene scene;
    EventCenter* events;
    Listener* one;
    Listener* two;
};

// Pairs are not merged. From one, two, one, a single removal takes the last match and leaves one,
// two; taking the first would leave two, one.
TEST_F(EventCenterTest, TheSamePairTwiceRunsTwiceAndOneRemovalLeavesOne) {
    events->addEventListener(EventCode::GameStart, one, &Listener::A);
    events->addEventListener(EventCode::GameStart, two, &Listener::A);
    events->addEventListener(EventCode::GameStart, one, &Listener::A);
    events->eventTrigger(EventCode::GameStart);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"one.A", "two.A", "one.A"}));
    g_calls.clear();
    events->removeListener(EventCode::GameStart, one, &Listener::A);
    events->eventTrigger(EventCode::GameStart);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"one.A", "two.A"}));
}

// A removal needs receiver and method to match; the near misses and the unknown name change
// nothing.
TEST_F(EventCenterTest, PairsDifferByReceiverAndByMethod) {
    events->addEventListener(EventCode::Win, one, &Listener::A);
    events->removeListener(EventCode::Win, two, &Listener::A);  // other receiver
    events->removeListener(EventCode::Win, one, &Listener::B);  // other method
    events->removeListener("NeverAdded", one, &Listener::A);    // unknown name
    events->eventTrigger(EventCode::Win);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"one.A"}));
}

TEST_F(EventCenterTest, EmptiedNameStaysSilentAndTakesNewHandlers) {
    events->addEventListener(EventCode::Win, one, &Listener::A);
    events->removeListener(EventCode::Win, one, &Listener::A);
    events->eventTrigger(EventCode::Win);
    events->eventTrigger(EventCode::PlayerDead);
    EXPECT_TRUE(g_calls.empty());
    // Removing the last handler leaves the name in the dictionary with an empty list.
    EXPECT_EQ(events->eventDic.count(EventCode::Win), 1u);
    events->addEventListener(EventCode::Win, two, &Listener::B);
    events->eventTrigger(EventCode::Win);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"two.B"}));
}

// In the first trigger A still runs although it was just removed, and the added B waits. The
// second trigger runs the changed list, where B has taken A's place.
TEST_F(EventCenterTest, ChangesMadeByARunningHandlerCountFromTheNextTrigger) {
    events->addEventListener(EventCode::GameStart, one, &Listener::AddsAndRemoves);
    events->addEventListener(EventCode::GameStart, one, &Listener::A);
    events->eventTrigger(EventCode::GameStart);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"one.AddsAndRemoves", "one.A"}));
    g_calls.clear();
    events->eventTrigger(EventCode::GameStart);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"one.AddsAndRemoves", "one.B"}));
}

TEST_F(EventCenterTest, DestroyedReceiverStaysListedButIsNotCalled) {
    events->addEventListener(EventCode::Fail, two, &Listener::A);
    events->addEventListener(EventCode::Fail, one, &Listener::A);
    two->destroy();
    // Carries out the pending destruction, after which the pointer two must not be used.
    scene.flushDestroyed();
    events->eventTrigger(EventCode::Fail);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"one.A"}));
    EXPECT_EQ(events->eventDic[EventCode::Fail].size(), 2u);
}

// No handler is registered for either name, so the observer is called by the trigger itself.
TEST_F(EventCenterTest, ObserverSeesEveryTriggerHandledOrNot) {
    std::vector<std::string> seen;
    events->triggerObserver = [&](const std::string& name) { seen.push_back(name); };
    events->eventTrigger(EventCode::PlayerDead);
    events->eventTrigger(EventCode::Win);
    EXPECT_EQ(seen, (std::vector<std::string>{"PlayerDead", "Win"}));
}

}  // namespace
