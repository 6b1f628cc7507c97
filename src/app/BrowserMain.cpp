// The page's program: the same command line as the desktop (the page passes the save file and the
// levels), the frames run by the browser. The start is cut into a few tasks, each its own turn of
// the page's event loop, so taps and the page's own work get in between: the shared font and the
// sprites first, then the game's run, then the window and the frames.
#include <emscripten.h>

#include <iostream>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/BrowserWindow.h"
#include "platform/ui/UIResources.h"

namespace {

// What the start carries from one task to the next; it lives until the frames take the run.
struct Start {
    std::vector<std::string> args;
    std::unique_ptr<sl::AppRun> app;
};

void failed() {
    // The reasons went to standard error, which the page collects and shows.
    EM_ASM(if (typeof Module.gameFailed == 'function') Module.gameFailed(null););
}

void openWindow(void* arg) {
    std::unique_ptr<Start> start(static_cast<Start*>(arg));
    if (!sl::startBrowserRun(std::move(start->app), std::cerr)) failed();
}

void makeRun(void* arg) {
    auto* start = static_cast<Start*>(arg);
    int code = 0;
    start->app = sl::startApp(start->args, std::cout, std::cerr, code);
    if (!start->app) {
        if (code != 0) failed();
        delete start;
        return;
    }
    if (start->app->options.headless) {
        sl::finishHeadless(*start->app, std::cout, std::cerr);
        delete start;
        return;
    }
    emscripten_async_call(openWindow, start, 0);
}

void drawSprites(void* arg) {
    sl::UIResources::shared().sprites();
    emscripten_async_call(makeRun, arg, 0);
}

}  // namespace

int main(int argc, char** argv) {
    auto* start = new Start{std::vector<std::string>(argv + 1, argv + argc), nullptr};
    sl::UIResources::shared().font();
    emscripten_async_call(drawSprites, start, 0);
    return 0;
}
