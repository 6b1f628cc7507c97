/*
 * Turns parsed script commands into input events, once per frame. The commands are read in order
 * through one index, and those that are due run in the same frame until an aim takes over. An aim
 * holds back the rest of the script until its drag has finished. A tap that finds no target
 * records the failure and stops the script.
 */
#include "app/ScriptDriver.h"

#include "platform/core/Quote.h"
#include "platform/core/Scene.h"
#include "platform/ui/UIService.h"

namespace sl {
namespace {

constexpr double kFrame = 1.0 / 60.0;

}  // namespace

ScriptDriver::ScriptDriver(std::vector<ScriptCommand> commands, std::string file, ScriptedInputSource& input)
    : commands_(std::move(commands)), file_(std::move(file)), input_(input) {}

// A name that is not an alias is returned unchanged, so scripts can also name scene objects
// directly.
std::string ScriptDriver::elementFor(const std::string& alias) {
    static const std::pair<const char*, const char*> aliases[] = {
        {"start", "StartButton"},    {"income", "IncomeButton"},   {"initPeople", "InitPeopleButton"},
        {"next", "NextLevelButton"}, {"restart", "RestartButton"}, {"settings", "SettingBtn"},
        {"sound", "S-On-OFF"},       {"vibration", "V-On-OFF"},    {"pause", "PauseButton"},
        {"resume", "ResumeButton"},
    };
    for (const auto& [from, to] : aliases)
        if (alias == from) return to;
    return alias;
}

void ScriptDriver::fail(const ScriptCommand& c, const std::string& what) {
    // Only the first failure is kept, as "file:line: reason".
    if (!failure_) failure_ = file_ + ":" + std::to_string(c.line) + ": " + what;
    quit_ = true;
}

void ScriptDriver::frameStart(Scene& scene) {
    const double now = scene.clock().time();
    if (aim_) {
        // While the drag runs, no other command may touch the pointer. Once it ends, overdue
        // commands start in this same frame.
        if (!aim_->step(scene, input_)) return;
        aim_.reset();
    }
    // The slack absorbs rounding in the summed frame times: a command at 0.5 still runs when the
    // clock reads 0.4999999.
    while (!quit_ && next_ < commands_.size() && commands_[next_].time <= now + 1e-6) {
        const ScriptCommand& c = commands_[next_++];
        switch (c.kind) {
            case ScriptCommandKind::Press:
                input_.press(now, c.point);
                break;
            case ScriptCommandKind::Move:
                input_.move(now, c.point);
                break;
            case ScriptCommandKind::Release:
                input_.release(now, c.point);
                break;
            case ScriptCommandKind::Key:
                input_.key(now, c.key);
                break;
            case ScriptCommandKind::Quit:
                quit_ = true;
                break;
            case ScriptCommandKind::Tap: {
                const std::string name = elementFor(c.name);
                // Looked up when the tap is due, so the element may appear after the run has
                // started.
                SceneObject* element = scene.findObject(name);
                auto* ui = scene.findService<UIService>();
                if (!element || !ui) {
                    fail(c, "tap " + quote(c.name) + ": no UI element named " + quote(name));
                    break;
                }
                const glm::vec2 at = ui->screenCenter(scene, *element);
                // Down this frame, up the next: a finger's tap, seen by the UI as both edges.
                input_.press(now, at);
                input_.release(now + kFrame, at);
                break;
            }
            case ScriptCommandKind::Aim:
                aim_.emplace(c.point);
                // An aim that finishes at once still ends this frame's commands; the next one
                // waits for the following frame.
                if (aim_->step(scene, input_)) aim_.reset();
                return;  // one command at a time while an aim runs
        }
    }
}

}  // namespace sl
