#include "platform/input/ScriptedInputSource.h"

#include <algorithm>

namespace sl {

void ScriptedInputSource::push(double time, const InputEvent& event) {
    insert({time, event, false});
}

void ScriptedInputSource::key(double time, Key key) {
    insert({time, InputEvent::keyDown(key), true});
}

void ScriptedInputSource::insert(Timed timed) {
    // After every event due at the same time or earlier, so equal times stay in push order.
    auto at = std::upper_bound(queue_.begin(), queue_.end(), timed.time,
                               [](double t, const Timed& queued) { return t < queued.time; });
    queue_.insert(at, timed);
}

void ScriptedInputSource::poll(double gameTime, std::vector<InputEvent>& out) {
    // Last frame's key taps go up before anything new, so a key tapped in two frames running
    // reads up-then-down in the second one and stays held.
    for (Key key : keysToRelease_) out.push_back(InputEvent::keyUp(key));
    keysToRelease_.clear();

    while (!queue_.empty() && queue_.front().time <= gameTime + kTimeTolerance) {
        const Timed due = queue_.front();
        queue_.pop_front();
        out.push_back(due.event);
        if (due.keyTap) keysToRelease_.push_back(due.event.key);
    }
}

}  // namespace sl
