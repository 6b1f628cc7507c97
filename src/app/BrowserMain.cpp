// The page's program: the same command line as the desktop (the page passes the save file and the
// levels), the frames run by the browser.
#include <emscripten.h>

#include <iostream>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/BrowserWindow.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    int code = 0;
    std::unique_ptr<sl::AppRun> app = sl::startApp(args, std::cout, std::cerr, code);
    if (!app) {
        // The reasons went to standard error, which the page collects and shows.
        if (code != 0) EM_ASM(if (typeof Module.gameFailed == 'function') Module.gameFailed(null););
        return code;
    }
    if (app->options.headless) return sl::finishHeadless(*app, std::cout, std::cerr);
    return sl::startBrowserRun(std::move(app), std::cerr) ? 0 : 1;
}
