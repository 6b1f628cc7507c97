/*
 * Turns SDL events into pointer and key events in frame coordinates. They arrive through poll,
 * which drains the input types from SDL's queue, or through handle, when the application has
 * already taken them off; both ways end in pending_, which poll hands over and empties. translate
 * does the filtering and remembers in finger_ which finger is the pointer, so it has to see events
 * in the order they happened.
 */
#include "platform/input/SdlInputSource.h"

#include <SDL.h>

namespace sl {
namespace {

std::optional<Key> keyFor(SDL_Keycode code) {
    // Relies on SDL's letter codes and the letters of Key both running without gaps: SDLK_c lies 2
    // past SDLK_a and gives Key::C.
    if (code >= SDLK_a && code <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (code - SDLK_a));
    if (code == SDLK_ESCAPE) return Key::Escape;
    if (code == SDLK_SPACE) return Key::Space;
    return std::nullopt;
}

// Keyboard, mouse and touch events; the joystick and controller events between them are not ours.
bool isInput(Uint32 type) {
    // Each test covers the whole block of types that starts at the named one, so mouse wheel and
    // text input events count as input too, although translate makes nothing of them.
    return (type >= SDL_KEYDOWN && type < SDL_KEYDOWN + 0x100) ||
           (type >= SDL_MOUSEMOTION && type < SDL_MOUSEMOTION + 0x100) ||
           (type >= SDL_FINGERDOWN && type < SDL_FINGERDOWN + 0x100);
}

}  // namespace

// Scales by frame size over window size and flips y, because SDL counts from the top. With an 800
// x 600 frame in a 1600 x 1200 window, (400, 300) becomes (200, 450). If the window is unknown or
// its size is not positive, the frame size stands in for it: nothing is divided by zero, the scale
// is 1 and only the flip remains.
glm::vec2 SdlInputSource::fromWindow(unsigned windowId, glm::vec2 at) const {
    const glm::vec2 frame(frameSize_);
    glm::vec2 window = frame;
    if (SDL_Window* w = windowId ? SDL_GetWindowFromID(windowId) : nullptr) {
        int width = 0, height = 0;
        SDL_GetWindowSize(w, &width, &height);
        if (width > 0 && height > 0) window = glm::vec2(width, height);
    }
    return {at.x * frame.x / window.x, (window.y - at.y) * frame.y / window.y};
}

// SDL reports touches as fractions from the top left, so no window size is needed: (0.25, 0.25) on
// an 800 x 600 frame is (200, 450).
glm::vec2 SdlInputSource::fromTouch(glm::vec2 normalised) const {
    return {normalised.x * static_cast<float>(frameSize_.x),
            (1.0f - normalised.y) * static_cast<float>(frameSize_.y)};
}

std::optional<InputEvent> SdlInputSource::translate(const SDL_Event& e) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (e.key.repeat) return std::nullopt;
            const auto key = keyFor(e.key.keysym.sym);
            if (!key) return std::nullopt;
            return e.type == SDL_KEYDOWN ? InputEvent::keyDown(*key) : InputEvent::keyUp(*key);
        }
        case SDL_MOUSEMOTION:
            // The same touch also arrives as finger events; taking both would report it twice.
            if (e.motion.which == SDL_TOUCH_MOUSEID) return std::nullopt;
            return InputEvent::pointerMove(
                fromWindow(e.motion.windowID,
                           glm::vec2(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y))));
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT)
                return std::nullopt;
            const glm::vec2 at = fromWindow(
                e.button.windowID, glm::vec2(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            return e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::pointerDown(at) : InputEvent::pointerUp(at);
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return std::nullopt;  // made up from the mouse
            const long long finger = e.tfinger.fingerId;
            const glm::vec2 at = fromTouch({e.tfinger.x, e.tfinger.y});
            if (e.type == SDL_FINGERDOWN) {
                if (finger_) return std::nullopt;
                finger_ = finger;
                return InputEvent::pointerDown(at);
            }
            // Also true while no finger is tracked, since an empty optional differs from any id. A
            // second finger ignored on its way down therefore stays ignored after the first one
            // lifts.
            if (finger_ != finger) return std::nullopt;
            if (e.type == SDL_FINGERMOTION) return InputEvent::pointerMove(at);
            finger_.reset();
            return InputEvent::pointerUp(at);
        }
        default:
            return std::nullopt;
    }
}

bool SdlInputSource::handle(const SDL_Event& event) {
    if (!isInput(event.type)) return false;
    if (auto translated = translate(event)) pending_.push_back(*translated);
    // True even when translate gave nothing, as for a right click: the event was input and is
    // dealt with.
    return true;
}

void SdlInputSource::poll(double, std::vector<InputEvent>& out) {
    // SDL_PeepEvents only looks at what is already queued, so the system's new events have to be
    // gathered first.
    SDL_PumpEvents();
    // One sweep over the whole span keeps keys, mouse and touch in the order they came; what is
    // not ours goes back on the queue afterwards, in its own order.
    std::vector<SDL_Event> others;
    SDL_Event events[64];
    int n = 0;
    // Takes up to 64 events a call and stops at 0 (none left) or at a negative result (an error).
    // The range runs from keyboard to touch and so includes the joystick and controller types in
    // between.
    while ((n = SDL_PeepEvents(events, 64, SDL_GETEVENT, SDL_KEYDOWN, SDL_FINGERDOWN + 0xFF)) > 0)
        for (int i = 0; i < n; ++i)
            if (!handle(events[i])) others.push_back(events[i]);
    // Only after the loop: events pushed back inside it would be fetched again by the next call,
    // and it would never run dry.
    for (SDL_Event& e : others) SDL_PushEvent(&e);
    out.insert(out.end(), pending_.begin(), pending_.end());
    pending_.clear();
}

}  // namespace sl
