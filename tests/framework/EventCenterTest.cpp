// The event bus: handlers as (receiver, method) pairs, triggered in order from a snapshot.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/EventCenter.h"
#include "framework/EventCode.h"
#include "platform/core/Scene.h"

namespace {

std::vector<std::string> g_calls;

struct Listener : sl::Component {
    std::string id;
    EventCenter* events = nullptr;
    void A() { g_calls.push_back(id + ".A"); }
    void B() { g_calls.push_back(id + ".B"); }
    void AddsAndRemoves() {
        g_calls.push_back(id + ".AddsAndRemoves");
        events->AddEventListener(EventCode::GameStart, this, &Listener::B);
        events->RemoveListener(EventCode::GameStart, this, &Listener::A);
    }
};

class EventCenterTest : public ::testing::Test {
  protected:
    void SetUp() override {
        g_calls.clear();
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

TEST_F(EventCenterTest, TheSamePairTwiceRunsTwiceAndOneRemovalLeavesOne) {
    events->AddEventListener(EventCode::GameStart, one, &Listener::A);
    events->AddEventListener(EventCode::GameStart, two, &Listener::A);
    events->AddEventListener(EventCode::GameStart, one, &Listener::A);
    events->EventTrigger(EventCode::GameStart);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"one.A", "two.A", "one.A"}));
    g_calls.clear();
    events->RemoveListener(EventCode::GameStart, one, &Listener::A);
    events->EventTrigger(EventCode::GameStart);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"one.A", "two.A"}));
}

TEST_F(EventCenterTest, PairsDifferByReceiverAndByMethod) {
    events->AddEventListener(EventCode::Win, one, &Listener::A);
    events->RemoveListener(EventCode::Win, two, &Listener::A);  // other receiver
    events->RemoveListener(EventCode::Win, one, &Listener::B);  // other method
    events->RemoveListener("NeverAdded", one, &Listener::A);    // unknown name
    events->EventTrigger(EventCode::Win);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"one.A"}));
}

TEST_F(EventCenterTest, EmptiedNameStaysSilentAndTakesNewHandlers) {
    events->AddEventListener(EventCode::Win, one, &Listener::A);
    events->RemoveListener(EventCode::Win, one, &Listener::A);
    events->EventTrigger(EventCode::Win);
    events->EventTrigger(EventCode::PlayerDead);
    EXPECT_TRUE(g_calls.empty());
    EXPECT_EQ(events->eventDic.count(EventCode::Win), 1u);
    events->AddEventListener(EventCode::Win, two, &Listener::B);
    events->EventTrigger(EventCode::Win);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"two.B"}));
}

TEST_F(EventCenterTest, ChangesMadeByARunningHandlerCountFromTheNextTrigger) {
    events->AddEventListener(EventCode::GameStart, one, &Listener::AddsAndRemoves);
    events->AddEventListener(EventCode::GameStart, one, &Listener::A);
    events->EventTrigger(EventCode::GameStart);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"one.AddsAndRemoves", "one.A"}));
    g_calls.clear();
    events->EventTrigger(EventCode::GameStart);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"one.AddsAndRemoves", "one.B"}));
}

TEST_F(EventCenterTest, DestroyedReceiverStaysListedButIsNotCalled) {
    events->AddEventListener(EventCode::Fail, two, &Listener::A);
    events->AddEventListener(EventCode::Fail, one, &Listener::A);
    two->destroy();
    scene.flushDestroyed();
    events->EventTrigger(EventCode::Fail);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"one.A"}));
    EXPECT_EQ(events->eventDic[EventCode::Fail].size(), 2u);
}

TEST_F(EventCenterTest, ObserverSeesEveryTriggerHandledOrNot) {
    std::vector<std::string> seen;
    events->triggerObserver = [&](const std::string& name) { seen.push_back(name); };
    events->EventTrigger(EventCode::PlayerDead);
    events->EventTrigger(EventCode::Win);
    EXPECT_EQ(seen, (std::vector<std::string>{"PlayerDead", "Win"}));
}

}  // namespace
