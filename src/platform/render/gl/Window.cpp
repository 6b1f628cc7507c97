/*
 * Opens an SDL window with a GL context and passes on its events, sizes and buffer swaps. open()
 * is the way in: it starts SDL's video part, creates the window and then the context, and returns
 * null with a message if a step fails. The destructor undoes those steps in reverse, also for a
 * window that was half opened.
 */
#include "platform/render/gl/Window.h"

#include <SDL.h>

#ifdef __EMSCRIPTEN__
#include <emscripten/html5.h>
#endif

namespace sl {

// A null member was not created, which is how the destructor knows what to skip.
struct Window::Native {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    SDL_Cursor* pointer = nullptr;
};

Window::~Window() {
    if (native_->pointer) SDL_FreeCursor(native_->pointer);
    if (native_->context) SDL_GL_DeleteContext(native_->context);
    if (native_->window) SDL_DestroyWindow(native_->window);
    // SDL counts the starts of a subsystem, so this pairs with the one successful start in open().
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Window::isDisplayDriver(const std::string& driver) {
    // An empty name means that no video driver is running; the three named ones open no window on
    // a desktop.
    return !driver.empty() && driver != "offscreen" && driver != "dummy" && driver != "evdev";
}

std::unique_ptr<Window> Window::open(const std::string& title, glm::ivec2 size, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("SDL video: ") + SDL_GetError();
        return nullptr;
    }
    // From here on an early return destroys `w`, which cleans up whatever exists by then. The
    // error text is copied before that, as the clean-up calls SDL again.
    std::unique_ptr<Window> w(new Window());
    w->native_ = std::make_unique<Native>();
    const char* driver = SDL_GetCurrentVideoDriver();
    w->driver_ = driver ? driver : "";
#ifdef __EMSCRIPTEN__
    // The page's canvas: WebGL 2, which is OpenGL ES 3.0. The page sizes the canvas itself (it
    // follows the layout and the pixel ratio), so SDL is not to resize it.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN;
    const char* api = "WebGL 2 context";
#else
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE;
    const char* api = "GL 3.3 core context";
#endif
    // Attributes count for windows and contexts created later, so they are set before both.
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // The renderer draws into its own framebuffer; the window only receives the finished picture.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    w->native_->window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          size.x, size.y, flags);
    if (!w->native_->window) {
        error = std::string("SDL window: ") + SDL_GetError();
        return nullptr;
    }
    w->native_->context = SDL_GL_CreateContext(w->native_->window);
    if (!w->native_->context) {
        error = std::string(api) + ": " + SDL_GetError();
        return nullptr;
    }
    // A refused swap interval does not fail the opening; it is just remembered in vsync_.
    w->vsync_ = SDL_GL_SetSwapInterval(1) == 0;
    return w;
}

glm::ivec2 Window::size() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(native_->window, &w, &h);
    return {w, h};
}

void Window::setSize(glm::ivec2 size) {
    SDL_SetWindowSize(native_->window, size.x, size.y);
}

glm::ivec2 Window::drawableSize() const {
    int w = 0, h = 0;
#ifdef __EMSCRIPTEN__
    // SDL reports the window's size here; the drawing buffer is the canvas's own size.
    emscripten_get_canvas_element_size("#canvas", &w, &h);
#else
    SDL_GL_GetDrawableSize(native_->window, &w, &h);
#endif
    return {w, h};
}

bool Window::pollEvents(const std::function<void(const SDL_Event&)>& handle) {
    SDL_Event e;
    // Empties the queue on each call. Closing events also reach the handler, and closed_ is not
    // reset here, so later calls keep returning false.
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT || (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE))
            closed_ = true;
        if (handle) handle(e);
    }
    return !closed_;
}

bool Window::outOfSight() const {
    return (SDL_GetWindowFlags(native_->window) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) != 0;
}

void Window::swap() {
    SDL_GL_SwapWindow(native_->window);
}

bool Window::setPointerPicture(int width, int height, const std::uint8_t* rgba, glm::ivec2 hotSpot) {
    // Whenever this returns false, the pointer set before stays in place.
    if (width <= 0 || height <= 0 || !rgba) return false;
    // The picture is copied into the pointer, so the caller's pixels may go afterwards.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(rgba), width, height,
                                                              32, width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return false;
    SDL_Cursor* pointer = SDL_CreateColorCursor(surface, hotSpot.x, hotSpot.y);
    SDL_FreeSurface(surface);
    if (!pointer) return false;
    SDL_SetCursor(pointer);
    SDL_ShowCursor(SDL_ENABLE);
    // The old pointer goes after the new one is active, because SDL falls back to its default
    // cursor when the current one is freed.
    if (native_->pointer) SDL_FreeCursor(native_->pointer);
    native_->pointer = pointer;
    return true;
}

}  // namespace sl
