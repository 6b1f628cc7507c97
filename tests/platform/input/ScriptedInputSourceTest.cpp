// The scripted source: due times, order, key taps, pushing while it runs.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/input/ScriptedInputSource.h"

using namespace sl;

namespace sl {
// gtest finds this by argument-dependent lookup, so it has to be in the namespace of InputEvent.
void PrintTo(const InputEvent& e, std::ostream* os) {
    // Indexed by the numeric value of kind, so the order must match the enumerators.
    static const char* const kinds[] = {"down", "move", "up", "keyDown", "keyUp"};
    *os << kinds[static_cast<int>(e.kind)] << "(" << e.position.x << ", " << e.position.y << ", "
        << keyName(e.key) << ")";
}
}  // namespace sl

namespace {

using E = InputEvent;

std::vector<E> poll(ScriptedInputSource& source, double time) {
    std::vector<E> out;
    source.poll(time, out);
    return out;
}

TEST(ScriptedInputSource, DeliversEventsInTimeOrderAndEqualTimesInPushOrder) {
    ScriptedInputSource s;
    s.release(2.0, {3, 3});
    s.press(1.0, {1, 1});
    s.move(1.0, {2, 2});
    s.press(0.5, {0, 0});
    EXPECT_EQ(poll(s, 0.4), std::vector<E>{});
    // An event due exactly at the polled time goes out, along with the earlier one that no poll
    // had reached yet.
    EXPECT_EQ(poll(s, 1.0),
              (std::vector<E>{E::pointerDown({0, 0}), E::pointerDown({1, 1}), E::pointerMove({2, 2})}));
    EXPECT_FALSE(s.finished());
    EXPECT_EQ(poll(s, 5.0), (std::vector<E>{E::pointerUp({3, 3})}));
    EXPECT_TRUE(s.finished());
}

TEST(ScriptedInputSource, EventIsDueInTheFrameWhoseSummedTimeReachesIt) {
    // Frame times as the clock sums them: 1/60 at a time, never exactly k/60.
    for (double due : {0.1, 0.5, 0.7, 1.0, 10.0, 100.0}) {
        SCOPED_TRACE(due);
        ScriptedInputSource s;
        s.press(due, {0, 0});
        double time = 0;
        int frame = 0;
        // The longest case needs 6000 frames; the limit ends the loop if an event never comes due.
        while (s.queued() > 0 && frame < 100000) {
            time += 1.0 / 60;
            ++frame;
            poll(s, time);
        }
        // 0.1 s must land on frame 6 and 100 s on frame 6000. The summed time can fall a rounding
        // error short of the due time, and that must not cost a frame.
        EXPECT_EQ(frame, std::lround(due * 60));
    }
}

TEST(ScriptedInputSource, KeyGoesUpTheFrameAfterItWentDown) {
    ScriptedInputSource s;
    s.key(0.1, Key::Q);
    s.key(0.2, Key::Q);
    s.key(0.2, Key::Escape);
    EXPECT_EQ(poll(s, 0.1), (std::vector<E>{E::keyDown(Key::Q)}));
    // The release is still owed, so the script is not finished although its last pushed tap may
    // lie behind.
    EXPECT_FALSE(s.finished());
    // The release goes out with the next poll, whatever time that poll has.
    EXPECT_EQ(poll(s, 0.15), (std::vector<E>{E::keyUp(Key::Q)}));
    // Up before down, so a key tapped in consecutive frames reads as held through both.
    EXPECT_EQ(poll(s, 0.2), (std::vector<E>{E::keyDown(Key::Q), E::keyDown(Key::Escape)}));
    EXPECT_EQ(poll(s, 0.21), (std::vector<E>{E::keyUp(Key::Q), E::keyUp(Key::Escape)}));
    EXPECT_TRUE(s.finished());
}

TEST(ScriptedInputSource, EventsPushedWhileRunningGoOutWithTheNextPoll) {
    ScriptedInputSource s;
    s.press(1.0, {1, 1});
    EXPECT_EQ(poll(s, 1.0).size(), 1u);
    s.move(0.5, {2, 2});  // already past
    s.move(1.0, {3, 3});  // now
    s.release(1.5, {4, 4});
    // Late events are not dropped, and they still come in time order: 0.5 before 1.0.
    EXPECT_EQ(poll(s, 1.02), (std::vector<E>{E::pointerMove({2, 2}), E::pointerMove({3, 3})}));
    EXPECT_EQ(poll(s, 1.5), (std::vector<E>{E::pointerUp({4, 4})}));
}

}  // namespace
