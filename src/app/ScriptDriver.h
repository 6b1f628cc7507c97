// Plays an input script into a run: raw pointer and key commands straight into the scripted input,
// taps at the centre of UI elements, and aims that drag until the aim marker is over a world point.
// Commands run one after another: a command starts at its time or when the one before it has
// finished, whichever is later (an aim takes a few frames).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/AimDrag.h"
#include "app/Script.h"
#include "platform/core/Service.h"
#include "platform/input/ScriptedInputSource.h"

namespace sl {

class ScriptDriver : public Service {
  public:
    ScriptDriver(std::vector<ScriptCommand> commands, std::string file, ScriptedInputSource& input);

    bool quitRequested() const { return quit_; }
    // Set when a command cannot be carried out (a tap on an element that does not exist).
    const std::optional<std::string>& failure() const { return failure_; }

    void frameStart(Scene& scene) override;

    // Screen-pixel aliases of the taps: which scene object each one presses.
    static std::string elementFor(const std::string& alias);

  private:
    void fail(const ScriptCommand& c, const std::string& what);

    std::vector<ScriptCommand> commands_;
    std::string file_;
    ScriptedInputSource& input_;
    std::size_t next_ = 0;
    bool quit_ = false;
    std::optional<std::string> failure_;

    std::optional<AimDrag> aim_;
};

}  // namespace sl
