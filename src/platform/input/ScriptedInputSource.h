// Raw input played from a timetable: each event is due at a game time and is delivered at the
// first frame whose time has reached it. Replays, bots and tests feed it, also while a run goes.
#pragma once

#include <cstddef>
#include <map>
#include <vector>

#include "platform/input/InputSource.h"

namespace sl {

class ScriptedInputSource : public InputSource {
  public:
    // Frame times are sums of deltas like 1/60 that binary cannot hold exactly, so the frame meant
    // for an event at 0.5 may say 0.49999999999; an event this close ahead still belongs to it.
    // Far below a frame, so no event ever slips into the frame before its own.
    static constexpr double kTimeTolerance = 1e-6;

    // Queues an event at `time`. Events due at the same time keep the order they were pushed in;
    // one pushed for a time already past goes out with the next frame.
    void push(double time, const InputEvent& event);
    void press(double time, glm::vec2 at) { push(time, InputEvent::pointerDown(at)); }
    void move(double time, glm::vec2 at) { push(time, InputEvent::pointerMove(at)); }
    void release(double time, glm::vec2 at) { push(time, InputEvent::pointerUp(at)); }
    // The key goes down in the frame the event is due and up in the frame after.
    void key(double time, Key key);

    // Nothing queued and no key waiting to go up.
    bool finished() const { return queue_.empty() && keysToRelease_.empty(); }
    std::size_t queued() const { return queue_.size(); }

    void poll(double gameTime, std::vector<InputEvent>& out) override;

  private:
    struct Timed {
        InputEvent event;
        bool keyTap;  // a key that goes down now and up next frame
    };

    void insert(double time, Timed timed);

    // By time; a multimap puts an equal time after those already there, so push order holds. A
    // sorted sequence would shift its tail on every insert: a script's taps push a press now and
    // a release a frame later, so each press lands in front of all the releases before it.
    std::multimap<double, Timed> queue_;
    std::vector<Key> keysToRelease_;
};

}  // namespace sl
