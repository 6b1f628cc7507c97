#include "platform/input/ScriptedInputSource.h"

namespace sl {

void ScriptedInputSource::push(double time, const InputEvent& event) {
    insert(time, {event, false});
}

void ScriptedInputSource::key(double time, Key key) {
    insert(time, {InputEvent::keyDown(key), true});
}

void ScriptedInputSource::insert(double time, Timed timed) {
    queue_.emplace(time, timed);
}

void ScriptedInputSource::poll(double gameTime, std::vector<InputEvent>& out) {
    // Last frame's key taps go up before anything new, so a key tapped in two frames running
    // reads up-then-down in the second one and stays held.
    for (Key key : keysToRelease_) out.push_back(InputEvent::keyUp(key));
    keysToRelease_.clear();

    while (!queue_.empty() && queue_.begin()->first <= gameTime + kTimeTolerance) {
        const Timed due = queue_.begin()->second;
        queue_.erase(queue_.begin());
        out.push_back(due.event);
        if (due.keyTap) keysToRelease_.push_back(due.event.key);
    }
}

}  // namespace sl
