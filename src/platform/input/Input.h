// The input service: at the start of every frame it polls its sources and takes a snapshot of the
// pointer (one pointer: mouse button 0 or the first touch; screen pixels, origin bottom-left, y up)
// and of the keys, with the press and release edges of that frame.
//
// Physics-step hooks run zero, one or several times a frame, so they read latched edges instead:
// an edge stays latched until a physics step has run with it, then it is cleared. A tap in a frame
// with no physics step is seen by the next physics step, and by that step only. Frame hooks (and
// anything else outside a physics step) read the edges of the current frame. Held states and the
// position are the same for both.
#pragma once

#include <bitset>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/Service.h"
#include "platform/input/InputEvent.h"
#include "platform/input/InputSource.h"
#include "platform/input/Key.h"

namespace sl {

class Input : public Service {
  public:
    // Sources are polled in the order they were added.
    template <class T, class... Args>
    T& addSource(Args&&... args) {
        auto source = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *source;
        addSource(std::move(source));
        return ref;
    }
    InputSource& addSource(std::unique_ptr<InputSource> source);

    // Queues an event for the next snapshot, ahead of what the sources report then.
    void inject(const InputEvent& event);

    // Press and release in the same frame both count, and leave the pointer up.
    bool pointerPressed() const { return edges().pointerPressed; }
    bool pointerHeld() const { return pointerHeld_; }
    bool pointerReleased() const { return edges().pointerReleased; }
    glm::vec2 pointerPosition() const { return pointerPosition_; }
    // Where the pointer last went down: the start of the current drag while it is held.
    glm::vec2 pressPosition() const { return pressPosition_; }

    bool keyPressed(Key key) const { return edges().keysPressed.test(index(key)); }
    bool keyHeld(Key key) const { return keysHeld_.test(index(key)); }
    bool keyReleased(Key key) const { return edges().keysReleased.test(index(key)); }

    void frameStart(Scene& scene) override;
    void afterPhysicsStep(Scene& scene) override;

  private:
    struct Edges {
        bool pointerPressed = false;
        bool pointerReleased = false;
        std::bitset<kKeyCount> keysPressed;
        std::bitset<kKeyCount> keysReleased;

        void merge(const Edges& other);
    };

    static std::size_t index(Key key) { return static_cast<std::size_t>(key); }
    const Edges& edges() const { return clock_ && clock_->inPhysicsStep() ? latched_ : frame_; }
    void apply(const InputEvent& event);

    std::vector<std::unique_ptr<InputSource>> sources_;
    std::vector<InputEvent> injected_;
    std::vector<InputEvent> events_;  // reused between frames
    const Clock* clock_ = nullptr;    // the clock of the scene that runs this service

    Edges frame_;
    Edges latched_;
    bool pointerHeld_ = false;
    glm::vec2 pointerPosition_{0.0f};
    glm::vec2 pressPosition_{0.0f};
    std::bitset<kKeyCount> keysHeld_;
};

}  // namespace sl
