/*
 * Makes an offscreen GL context by trying two routes in turn, surfaceless EGL first and SDL's
 * offscreen driver second. In each route open() acquires its resources step by step and records
 * them in members, so after a failure at any step the destructor releases just what was acquired.
 * The factory at the end returns the first route that opens, with its context already current, and
 * joins both reasons into one message when neither does.
 */
#include "platform/render/gl/GlContext.h"

#include <SDL.h>
#include <epoxy/egl.h>
#include <epoxy/gl.h>

#include <cstring>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#include <link.h>
#endif

namespace sl {
namespace {

// The leak checker judges what is left allocated at exit by the modules loaded then. Mesa unloads
// its driver when the context goes, so the allocations the driver keeps to the end are reported
// from an unknown module, which no suppression can name, and silencing the checker altogether
// would hide a leak of ours too. Under the checker the driver ("…_dri.so") stays loaded, and the
// program's suppressions name it (app/main.cpp).
void keepDriverLoadedForLeakChecks() {
#if defined(__SANITIZE_ADDRESS__)
    // Must run once a context exists, since the driver has to be among the loaded modules to be
    // found. RTLD_NOLOAD loads nothing new; together with RTLD_NODELETE it marks the module
    // already in memory so that a later dlclose does not unmap it.
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void*) {
            if (info->dlpi_name && std::strstr(info->dlpi_name, "_dri.so"))
                dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            // Zero continues the walk over the modules; any other value would end it early.
            return 0;
        },
        nullptr);
#endif
}

class EglSurfaceless : public OffscreenGl {
  public:
    ~EglSurfaceless() override {
        // open() puts display_ back to EGL_NO_DISPLAY when initialisation fails, so past this line
        // there is an initialised display to terminate.
        if (display_ == EGL_NO_DISPLAY) return;
        // EGL defers destroying a context that is still current, so it is released from the thread
        // first.
        eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        if (context_ != EGL_NO_CONTEXT) eglDestroyContext(display_, context_);
        eglTerminate(display_);
    }
    const std::string& kind() const override { return kind_; }
    void makeCurrent() override { eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_); }

    bool open(std::string& error, bool gles) {
        // Asking without a display returns the client extensions, which tell whether the platform
        // exists before a display is requested from it. The result is null where EGL has no such
        // query.
        const char* ext = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
        if (!ext || !std::strstr(ext, "EGL_MESA_platform_surfaceless")) {
            error = "EGL has no surfaceless platform";
            return false;
        }
        display_ = eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        EGLint major = 0, minor = 0;
        if (display_ == EGL_NO_DISPLAY || !eglInitialize(display_, &major, &minor)) {
            error = "EGL surfaceless display did not initialise";
            display_ = EGL_NO_DISPLAY;
            return false;
        }
        // The bound API decides which kind of context eglCreateContext makes, so this comes before
        // it. From here on a failure leaves display_ set, and the destructor terminates it.
        if (!eglBindAPI(gles ? EGL_OPENGL_ES_API : EGL_OPENGL_API)) {
            error = gles ? "EGL cannot bind OpenGL ES" : "EGL cannot bind desktop GL";
            return false;
        }
        // EGL_SURFACE_TYPE is spelled out because its default asks for configs that can draw to
        // windows. The colour sizes are minimums, not exact values.
        const EGLint configAttribs[] = {EGL_SURFACE_TYPE,
                                        EGL_PBUFFER_BIT,
                                        EGL_RENDERABLE_TYPE,
                                        gles ? EGL_OPENGL_ES3_BIT : EGL_OPENGL_BIT,
                                        EGL_RED_SIZE,
                                        8,
                                        EGL_GREEN_SIZE,
                                        8,
                                        EGL_BLUE_SIZE,
                                        8,
                                        EGL_ALPHA_SIZE,
                                        8,
                                        EGL_NONE};
        EGLConfig config;
        EGLint count = 0;
        // eglChooseConfig also succeeds when nothing matches, so the count has to be tested as
        // well.
        if (!eglChooseConfig(display_, configAttribs, &config, 1, &count) || count < 1) {
            error = "EGL found no RGBA8 config";
            return false;
        }
        const EGLint desktopAttribs[] = {EGL_CONTEXT_MAJOR_VERSION,
                                         3,
                                         EGL_CONTEXT_MINOR_VERSION,
                                         3,
                                         EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                         EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                                         EGL_NONE};
        const EGLint esAttribs[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
        context_ = eglCreateContext(display_, config, EGL_NO_CONTEXT, gles ? esAttribs : desktopAttribs);
        // With no surface bound the context has no default framebuffer to draw on; the user must
        // bind a framebuffer object of its own.
        if (context_ == EGL_NO_CONTEXT ||
            !eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_)) {
            error = gles ? "EGL could not make an OpenGL ES 3.0 context current"
                         : "EGL could not make a GL 3.3 core context current";
            return false;
        }
        return true;
    }

  private:
    std::string kind_ = "egl-surfaceless";
    EGLDisplay display_ = EGL_NO_DISPLAY;
    EGLContext context_ = EGL_NO_CONTEXT;
};

// The fallback: SDL's offscreen video driver (EGL underneath, with a hidden pbuffer window).
class SdlOffscreen : public OffscreenGl {
  public:
    // Released in reverse order of creation, each step only if open() got that far. SDL counts
    // subsystem starts, so the quit must pair with a start that succeeded.
    ~SdlOffscreen() override {
        if (context_) SDL_GL_DeleteContext(context_);
        if (window_) SDL_DestroyWindow(window_);
        if (started_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    const std::string& kind() const override { return kind_; }
    void makeCurrent() override { SDL_GL_MakeCurrent(window_, context_); }

    bool open(std::string& error, bool gles) {
        // The hint is only for this start: a window opened later must still find the display.
        const char* old = SDL_GetHint(SDL_HINT_VIDEODRIVER);
        // Copied because setting the hint can free the string that SDL_GetHint pointed to.
        const std::string previous = old ? old : "";
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        const bool started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
        // The hint is put back before the result is examined, so a failed start does not leave it
        // changed either.
        if (previous.empty())
            SDL_ResetHint(SDL_HINT_VIDEODRIVER);
        else
            SDL_SetHint(SDL_HINT_VIDEODRIVER, previous.c_str());
        if (!started) {
            error = std::string("SDL offscreen video: ") + SDL_GetError();
            return false;
        }
        started_ = true;
        // SDL reads these attributes when it creates the window and the context, so they must be
        // set before both.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                            gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
        window_ = SDL_CreateWindow("stoneleap", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (window_) context_ = SDL_GL_CreateContext(window_);
        // context_ also stays null when the window could not be created, so one test covers both
        // failures.
        if (!context_) {
            error = std::string("SDL offscreen GL context: ") + SDL_GetError();
            return false;
        }
        return true;
    }

  private:
    std::string kind_ = "sdl-offscreen";
    bool started_ = false;
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
};

}  // namespace

std::unique_ptr<OffscreenGl> OffscreenGl::create(std::string& error, bool gles) {
    std::string eglError;
    auto egl = std::make_unique<EglSurfaceless>();
    if (egl->open(eglError, gles)) {
        keepDriverLoadedForLeakChecks();
        return egl;
    }
    // Destroyed now rather than at the end of the function: its destructor unbinds the thread's
    // current context, which by then could be the one SDL has just made.
    egl.reset();
    auto sdl = std::make_unique<SdlOffscreen>();
    std::string sdlError;
    if (sdl->open(sdlError, gles)) {
        keepDriverLoadedForLeakChecks();
        return sdl;
    }
    // Written only when both routes fail; a successful fallback leaves the caller's string
    // untouched and the EGL reason is dropped.
    error = "no offscreen GL context (" + eglError + "; " + sdlError + ")";
    return nullptr;
}

}  // namespace sl
