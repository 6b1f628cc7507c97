// The desktop's input: SDL's mouse, touch and keyboard events turned into input events. The one
// pointer is mouse button 0 (the left button) or the first finger down; further fingers, other
// buttons and the mouse events SDL makes up from touches are left out. Keys are A-Z, Escape and
// Space, without the operating system's key repeats.
//
// Positions are in the game's frame (pixels, origin bottom left, y up): window coordinates are
// scaled from the window's size to the frame's, so a frame stretched over a resized window still
// lines up. Events with no window are taken as frame coordinates already.
#pragma once

#include <glm/vec2.hpp>
#include <optional>
#include <vector>

#include "platform/input/InputSource.h"

union SDL_Event;

namespace sl {

class SdlInputSource : public InputSource {
  public:
    explicit SdlInputSource(glm::ivec2 frameSize) : frameSize_(frameSize) {}

    glm::ivec2 frameSize() const { return frameSize_; }
    void setFrameSize(glm::ivec2 size) { frameSize_ = size; }

    // Pumps SDL's queue and takes the keyboard, mouse and touch events off it, leaving the rest
    // (window, quit, …) for the application's own loop.
    void poll(double gameTime, std::vector<InputEvent>& out) override;
    // For an application whose loop has already taken an event off the queue: queues it for the
    // next poll if it is input, and says whether it was.
    bool handle(const SDL_Event& event);

  private:
    std::optional<InputEvent> translate(const SDL_Event& event);
    glm::vec2 fromWindow(unsigned windowId, glm::vec2 at) const;
    glm::vec2 fromTouch(glm::vec2 normalised) const;

    glm::ivec2 frameSize_;
    std::vector<InputEvent> pending_;
    std::optional<long long> finger_;  // the finger that is the pointer while it is down
};

}  // namespace sl
