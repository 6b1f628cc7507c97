// The game's window: an SDL window with a GL 3.3 core context, swapped with vsync (in the browser,
// the page's canvas with WebGL 2). It knows which video driver SDL picked, because without a
// display SDL quietly falls back to an invisible offscreen driver and the game would run unseen.
#pragma once

#include <cstdint>

#include <functional>
#include <glm/vec2.hpp>
#include <memory>
#include <string>

union SDL_Event;

namespace sl {

class Window {
  public:
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Starts SDL's video and opens the window; null with the reason in `error` when it cannot.
    static std::unique_ptr<Window> open(const std::string& title, glm::ivec2 size, std::string& error);

    // The SDL video driver in use ("x11", "wayland", "offscreen", …).
    const std::string& driver() const { return driver_; }
    // A driver that puts pixels on a screen someone can see.
    static bool isDisplayDriver(const std::string& driver);
    // The window in screen units (the units of mouse positions), and a new one.
    glm::ivec2 size() const;
    void setSize(glm::ivec2 size);
    // The pixels drawn into: the size times the display's pixel ratio.
    glm::ivec2 drawableSize() const;
    bool vsync() const { return vsync_; }
    // Minimised or hidden: nobody sees the game, as when a phone app goes to the background.
    bool outOfSight() const;

    // Hands every pending SDL event to `handle`; false once the window was asked to close.
    bool pollEvents(const std::function<void(const SDL_Event&)>& handle);
    // Shows this picture (straight-alpha RGBA rows from the top down) as the pointer over the
    // window, `hotSpot` pixels from its top-left corner pointing; false if the device has none.
    bool setPointerPicture(int width, int height, const std::uint8_t* rgba, glm::ivec2 hotSpot);
    void swap();

  private:
    Window() = default;

    struct Native;
    std::unique_ptr<Native> native_;
    std::string driver_;
    bool vsync_ = false;
    bool closed_ = false;
};

}  // namespace sl
