/*
 * Turns raw events into one snapshot per frame. frameStart collects the injected events, then
 * those of the sources, into one list, and apply replays it in order, updating the held state and
 * writing edges to frame_. Those edges are then merged into latched_, which gathers them across
 * frames until afterPhysicsStep empties it.
 */
#include "platform/input/Input.h"

#include "platform/core/Scene.h"

namespace sl {

void Input::Edges::merge(const Edges& other) {
    pointerPressed = pointerPressed || other.pointerPressed;
    pointerReleased = pointerReleased || other.pointerReleased;
    keysPressed |= other.keysPressed;
    keysReleased |= other.keysReleased;
}

InputSource& Input::addSource(std::unique_ptr<InputSource> source) {
    sources_.push_back(std::move(source));
    return *sources_.back();
}

void Input::inject(const InputEvent& event) {
    injected_.push_back(event);
}

void Input::frameStart(Scene& scene) {
    clock_ = &scene.clock();
    // After the swap injected_ is the emptied buffer, so an event injected while the sources are
    // being polled waits for the next frame.
    events_.clear();
    events_.swap(injected_);
    for (auto& source : sources_) source->poll(scene.clock().time(), events_);

    frame_ = Edges{};
    for (const InputEvent& event : events_) apply(event);
    // Merged rather than assigned: a press in frame 1 is still latched in frame 3 if no physics
    // step ran between them, although frame_ has been reset twice.
    latched_.merge(frame_);
}

void Input::afterPhysicsStep(Scene&) {
    latched_ = Edges{};
}

void Input::apply(const InputEvent& event) {
    // Edges follow the held state, so a source that repeats a press (or reports a release it never
    // pressed) makes no extra edge.
    switch (event.kind) {
        case InputEvent::Kind::PointerDown:
            pointerPosition_ = event.position;
            // A repeated press updates the position but must not reach pressPosition_, or the
            // start of a running drag would jump.
            if (pointerHeld_) break;
            pointerHeld_ = true;
            frame_.pointerPressed = true;
            pressPosition_ = event.position;
            break;
        case InputEvent::Kind::PointerMove:
            pointerPosition_ = event.position;
            break;
        case InputEvent::Kind::PointerUp:
            pointerPosition_ = event.position;
            if (!pointerHeld_) break;
            pointerHeld_ = false;
            frame_.pointerReleased = true;
            break;
        case InputEvent::Kind::KeyDown:
            if (keysHeld_.test(index(event.key))) break;
            keysHeld_.set(index(event.key));
            frame_.keysPressed.set(index(event.key));
            break;
        case InputEvent::Kind::KeyUp:
            if (!keysHeld_.test(index(event.key))) break;
            keysHeld_.reset(index(event.key));
            frame_.keysReleased.set(index(event.key));
            break;
    }
}

}  // namespace sl
