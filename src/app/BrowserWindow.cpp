#include "app/BrowserWindow.h"

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <optional>
#include <string>

#include "app/App.h"
#include "app/FrameSize.h"
#include "app/GameRun.h"
#include "app/ScriptDriver.h"
#include "app/Windowed.h"
#include "framework/UIManager.h"
#include "platform/audio/AudioService.h"
#include "platform/audio/SdlAudioOutput.h"
#include "platform/haptics/HapticsService.h"
#include "platform/haptics/OnOffVibrator.h"
#include "platform/input/Input.h"
#include "platform/input/SdlInputSource.h"
#include "platform/render/Screen.h"
#include "platform/render/gl/RenderService.h"
#include "platform/render/gl/Renderer.h"
#include "platform/render/gl/Window.h"
#include "platform/ui/UIService.h"
#include "screens/PausePanel.h"

namespace sl {
namespace {

constexpr const char* kCanvas = "#canvas";
// Phones report pixel ratios of 3 and more; drawing that many pixels buys little sharpness and costs
// software-rendered phones their frame rate. Beyond these the picture is scaled up by the browser.
constexpr double kMaxPixelRatio = 2.0;
constexpr double kMaxPixels = 1920.0 * 1080.0;

struct BrowserRun {
    std::unique_ptr<AppRun> app;
    std::unique_ptr<Window> window;
    std::unique_ptr<Renderer> renderer;
    SdlInputSource* input = nullptr;
    RenderService* output = nullptr;
    AudioService* audio = nullptr;
    double last = 0;
    bool started = false;
    // Set while the page is hidden and after, until the pause card it left is dismissed.
    bool quiet = false;
    bool hidden = false;
};

// The one run of the page; it lives until the page goes.
BrowserRun* page = nullptr;

void tellPage(const char* hook, const std::string& text) {
    EM_ASM(
        {
            const hook = UTF8ToString($0);
            if (typeof Module[hook] == 'function') Module[hook](UTF8ToString($1));
        },
        hook, text.c_str());
}

// The canvas's drawing buffer follows its laid-out CSS size times the (capped) pixel ratio; the
// window's own size stays the CSS size, the units SDL gives mouse positions in.
glm::ivec2 fitCanvas(Window& window) {
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
    cssWidth = std::max(1.0, cssWidth);
    cssHeight = std::max(1.0, cssHeight);
    double ratio = std::min(emscripten_get_device_pixel_ratio(), kMaxPixelRatio);
    ratio = std::min(ratio, std::sqrt(kMaxPixels / (cssWidth * cssHeight)));
    ratio = std::max(ratio, 0.25);
    const glm::ivec2 css(static_cast<int>(std::lround(cssWidth)), static_cast<int>(std::lround(cssHeight)));
    const glm::ivec2 pixels(std::max(1, static_cast<int>(std::lround(cssWidth * ratio))),
                            std::max(1, static_cast<int>(std::lround(cssHeight * ratio))));
    if (window.size() != css) window.setSize(css);
    int width = 0, height = 0;
    emscripten_get_canvas_element_size(kCanvas, &width, &height);
    if (width != pixels.x || height != pixels.y)
        emscripten_set_canvas_element_size(kCanvas, pixels.x, pixels.y);
    return pixels;
}

void stop(BrowserRun& run) {
    emscripten_cancel_main_loop();
    if (run.output) run.output->detach();
    run.output = nullptr;
}

PausePanel* pauseCard() {
    if (!UIManager::instance()) return nullptr;
    for (const Ref<BaseUIManager>& panel : UIManager::instance()->panelList)
        if (auto* card = dynamic_cast<PausePanel*>(panel.get())) return card;
    return nullptr;
}

// A hidden page is silent at once and paused: it comes back on the pause card, which waits for a
// tap, and the sound waits for the card to go. (A browser may go on drawing a page it counts as
// hidden, a minimised window's say, so the game stops at the hiding, not at the return.)
EM_BOOL visibilityChanged(int, const EmscriptenVisibilityChangeEvent* event, void* arg) {
    BrowserRun& run = *static_cast<BrowserRun*>(arg);
    run.hidden = event->hidden;
    if (event->hidden) {
        run.quiet = true;
        if (run.audio) run.audio->setPaused(true);
        if (PausePanel* card = pauseCard()) card->pause();
    }
    return EM_FALSE;
}

void frame(void* arg) {
    BrowserRun& run = *static_cast<BrowserRun*>(arg);
    GameRun& game = *run.app->run;
    try {
        if (run.quiet && !run.hidden) {
            const PausePanel* card = pauseCard();
            if (!card || !card->paused()) {
                run.quiet = false;
                if (run.audio) run.audio->setPaused(false);
            }
        }
        run.window->pollEvents([&](const SDL_Event& e) {
            if (run.input) run.input->handle(e);
        });
        followFrameSize(game.scene(), run.input, fitCanvas(*run.window));
        const double now = emscripten_get_now() / 1000.0;
        game.scene().frame(run.started ? now - run.last : GameRun::kHeadlessFrame);
        run.last = now;
        if (!run.started) {
            run.started = true;
            tellPage("gameStarted", "");
        }
        if (game.script() && game.script()->quitRequested()) {
            stop(run);
            tellPage("gameEnded", "");
        }
    } catch (const std::exception& e) {
        stop(run);
        const std::string message = std::string("stoneleap: ") + e.what();
        emscripten_log(EM_LOG_ERROR, "%s", message.c_str());
        tellPage("gameFailed", message);
    }
}

}  // namespace

bool startBrowserRun(std::unique_ptr<AppRun> app, std::ostream& err) {
    auto run = std::make_unique<BrowserRun>();
    run->app = std::move(app);
    const Options& options = run->app->options;
    std::string error;
    run->window = Window::open("Stoneleap", {options.width, options.height}, error);
    if (run->window) {
        try {
            run->renderer = std::make_unique<Renderer>();
        } catch (const std::exception& e) {
            error = e.what();
        }
    }
    if (!run->window || !run->renderer) {
        const std::string message = "stoneleap: " + error;
        err << message << "\n";
        tellPage("gameFailed", message);
        return false;
    }

    Scene& scene = run->app->run->scene();
    const glm::ivec2 size = fitCanvas(*run->window);
    if (!scene.findService<Screen>()) scene.addService<Screen>(size);
    if (auto* input = scene.findService<Input>()) run->input = &input->addSource<SdlInputSource>(size);
    // Web Audio stays silent until the player's first tap; SDL resumes it then.
    if (auto* audio = scene.findService<AudioService>()) {
        audio->setOutput(std::make_unique<SdlAudioOutput>());
        run->audio = audio;
    }
    if (auto* haptics = scene.findService<HapticsService>()) haptics->setBackend(browserVibrator());
    run->output = &scene.addService<RenderService>(*run->renderer, *run->window);

    page = run.release();
    emscripten_set_visibilitychange_callback(page, false, visibilityChanged);
    // 0 frames a second: the browser's own display rate. No simulated endless loop: main() returns
    // and the run stays on the heap.
    emscripten_set_main_loop_arg(frame, page, 0, 0);
    return true;
}

// Outside the C++ program: what the page and its tests read.
int runWindowed(GameRun&, int, int, std::optional<double>, std::ostream& err) {
    err << "stoneleap: in the browser the page runs the frames\n";
    return 1;
}

bool writeScreenshot(Scene&, int, int, const std::string&, std::ostream& err) {
    err << "stoneleap: the browser edition takes no screenshots\n";
    return false;
}

}  // namespace sl

// What the page and its tests can ask the run; each answer is JSON text that stays valid until the
// next call.

// The run report of the page's run (docs/cli.md); null before the run started.
extern "C" EMSCRIPTEN_KEEPALIVE const char* stoneleapReport() {
    static std::string text;
    text = sl::page ? sl::page->app->run->report().dump() : "null";
    return text.c_str();
}

// Where a UI element is, by the names a script's tap takes ("next", "StartButton", …): its centre in
// the drawing buffer's pixels, origin bottom left, as [x, y]; null when there is no such element.
extern "C" EMSCRIPTEN_KEEPALIVE const char* stoneleapElementCentre(const char* name) {
    static std::string text;
    text = "null";
    if (!sl::page) return text.c_str();
    sl::Scene& scene = sl::page->app->run->scene();
    const auto* ui = scene.findService<sl::UIService>();
    const sl::SceneObject* element = scene.findObject(sl::ScriptDriver::elementFor(name));
    if (ui && element) {
        const glm::vec2 at = ui->screenCenter(scene, *element);
        text = nlohmann::json::array({at.x, at.y}).dump();
    }
    return text.c_str();
}
