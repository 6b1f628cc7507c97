// The two things of the program that need a GPU: the real-time windowed run, and a screenshot of
// a scene rendered offscreen (which works without a display, headless runs included).
#pragma once

#include <optional>
#include <ostream>
#include <string>

namespace sl {

class GameRun;
class Scene;

// Opens a window of this size and plays the run in real time (vsync) until the window is closed,
// the run's script quits or, when `seconds` is set, the game time or the real time played reaches
// it; the desktop's mouse, touch and keys feed the run's input. Returns the exit
// code: 0 after a normal close; 1, with the reason on `err`, when there is no display to show it on ("no
// display found; use --headless, or run under a display") or no usable GL.
int runWindowed(GameRun& run, int width, int height, std::optional<double> seconds, std::ostream& err);

// Renders the scene's current frame at this size offscreen and writes it to `path` as a PNG.
// False, with the reason on `err`, when no GL context can be made or the file cannot be written.
bool writeScreenshot(Scene& scene, int width, int height, const std::string& path, std::ostream& err);

}  // namespace sl
