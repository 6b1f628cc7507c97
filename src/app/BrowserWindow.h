// The browser edition's real-time run. A page cannot block in a loop: the browser calls the game
// once per display frame instead, so the run and everything the frames need live on the heap, and
// main() returns while the page plays on.
#pragma once

#include <memory>
#include <ostream>

namespace sl {

struct AppRun;

// Takes the page's canvas and starts the frames. False, with the reason on `err` and on the page,
// when the canvas has no WebGL 2 or the renderer cannot start.
bool startBrowserRun(std::unique_ptr<AppRun> app, std::ostream& err);

}  // namespace sl
