#include "app/Windowed.h"

#include "platform/audio/AudioService.h"
#include "platform/audio/SdlAudioOutput.h"
#include "platform/haptics/HapticsService.h"
#include "platform/haptics/SdlRumbleVibrator.h"

#include <chrono>
#include <exception>
#include <memory>
#include <thread>

#include "app/FrameSize.h"
#include "app/GameRun.h"
#include "platform/input/Input.h"
#include "platform/input/SdlInputSource.h"
#include "platform/render/Screen.h"
#include "platform/render/gl/GlContext.h"
#include "platform/render/gl/Png.h"
#include "platform/render/gl/RenderService.h"
#include "platform/render/gl/Renderer.h"
#include "platform/render/gl/Window.h"
#include "platform/ui/UIService.h"
#include "presentation/GameCursor.h"

namespace sl {
namespace {

constexpr const char* kNoDisplay = "no display found; use --headless, or run under a display";

// Takes the window's services off the scene when the loop ends, however it ends: the scene
// belongs to the run and outlives the window.
struct Detach {
    RenderService* service;
    ~Detach() {
        if (service) service->detach();
    }
};

}  // namespace

int runWindowed(GameRun& run, int width, int height, std::optional<double> seconds, std::ostream& err) {
    std::string error;
    std::unique_ptr<Window> window = Window::open("Stoneleap", {width, height}, error);
    // Without a display SDL either fails or quietly picks its invisible offscreen driver.
    if (!window || !Window::isDisplayDriver(window->driver())) {
        err << "stoneleap: " << kNoDisplay << "\n";
        return 1;
    }
    std::unique_ptr<Renderer> renderer;
    try {
        renderer = std::make_unique<Renderer>();
    } catch (const std::exception& e) {
        err << "stoneleap: " << e.what() << "\n";
        return 1;
    }

    Scene& scene = run.scene();
    if (!scene.findService<Screen>()) scene.addService<Screen>(window->drawableSize());
    SdlInputSource* input = nullptr;
    if (auto* service = scene.findService<Input>())
        input = &service->addSource<SdlInputSource>(window->drawableSize());
    // A window is a real device: sound through the speakers, vibration as controller rumble.
    // Without speakers the game's clock pulls the mixer as in a headless run, so a recording of
    // the run still holds its sound.
    AudioService* audio = scene.findService<AudioService>();
    if (audio) {
        audio->setOutput(std::make_unique<SdlAudioOutput>());
        if (!audio->output().isOpen()) audio->setOutput(std::make_unique<ClockedAudioOutput>());
    }
    if (auto* haptics = scene.findService<HapticsService>())
        haptics->setBackend(std::make_unique<SdlRumbleVibrator>());
    auto& output = scene.addService<RenderService>(*renderer, *window);
    Detach detach{&output};
    // The game's own pointer replaces the system's over the window, from the first frame on.
    GameCursor::setApplyCursor([&window](const CursorPicture& picture) {
        window->setPointerPicture(picture.width, picture.height, picture.rgba.data(), picture.hotSpot);
    });
    struct ForgetPointer {
        ~ForgetPointer() { GameCursor::setApplyCursor(nullptr); }
    } forgetPointer;

    using Clock = std::chrono::steady_clock;
    // Without vsync the loop paces itself at 60 frames a second.
    const auto frameBudget = std::chrono::microseconds(16667);
    auto last = Clock::now();
    try {
        while (window->pollEvents([&](const SDL_Event& e) {
            if (input) input->handle(e);
        })) {
            followFrameSize(scene, input, window->drawableSize());
            // Sound waits while the window is minimised or hidden, as a phone app's does in the
            // background.
            if (audio) audio->setPaused(window->outOfSight());
            const auto now = Clock::now();
            scene.frame(std::chrono::duration<double>(now - last).count());
            last = now;
            if (run.script() && run.script()->quitRequested()) break;
            if (seconds && (scene.clock().time() >= *seconds || scene.clock().unscaledTime() >= *seconds))
                break;
            if (!window->vsync()) std::this_thread::sleep_until(now + frameBudget);
        }
    } catch (const std::exception& e) {
        err << "stoneleap: " << e.what() << "\n";
        return 1;
    }
    return 0;
}

bool writeScreenshot(Scene& scene, int width, int height, const std::string& path, std::ostream& err) {
    std::string error;
    std::unique_ptr<OffscreenGl> gl = OffscreenGl::create(error);
    if (!gl) {
        err << "stoneleap: cannot render the screenshot: " << error << "\n";
        return false;
    }
    try {
        const glm::ivec2 size(width, height);
        followFrameSize(scene, nullptr, size);
        Renderer renderer;
        renderer.render(scene, size);
        if (!writePng(renderer.readPixels(), path)) {
            err << "stoneleap: cannot write the screenshot to '" << path << "'\n";
            return false;
        }
    } catch (const std::exception& e) {
        err << "stoneleap: cannot render the screenshot: " << e.what() << "\n";
        return false;
    }
    return true;
}

}  // namespace sl
