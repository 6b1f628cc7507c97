// One run of the game: the scene, its save file, its input, and what the report tells at the end.
// Headless runs advance in fixed 1/60 s frames, so a run is a pure function of its inputs.
//
// The run's class-wide state (the wallet, the registered managers, the pools, the save store, the
// log switch, the development switch, the hooks the program plugs in) lives in its scene's
// context, so runs in one process, one after the other or side by side, never share any of it.
// A run is the active one from its creation, and again whenever one of its frames or its report
// runs; code that reaches class-wide state between the frames of two runs calls `activate` first.
#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/AutoPlayer.h"
#include "app/Script.h"
#include "app/ScriptDriver.h"
#include "platform/core/Scene.h"
#include "platform/input/ScriptedInputSource.h"
#include "platform/prefs/Prefs.h"

namespace sl {

class MadeLevels;

struct GameRunSettings {
    std::uint64_t seed = 1;
    bool dev = false;
    // Null: a store in memory only.
    std::shared_ptr<Prefs> prefs;
    // The level templates in play order.
    std::vector<Template> levels;
    // The screen the UI and the projections are laid out for.
    int width = 540;
    int height = 960;
    // Set: past the last level the game makes levels of its own (MadeLevels.h); a window proves
    // each one ahead, on a thread of its own.
    bool madeLevels = false;
    bool proveAhead = false;
    // The browser page's way: the next level proven in slices across frames, without a thread.
    bool proveInSlices = false;
    // Clear: nothing mixes the sound (a run nobody hears, such as a planner's replay).
    bool sound = true;
    // The camera's flight over each new level before play (see IntroFlight); it holds up nothing,
    // so a script's times mean the same with or without it.
    bool intro = false;
};

class GameRun {
  public:
    static constexpr double kHeadlessFrame = 1.0 / 60.0;

    explicit GameRun(const GameRunSettings& settings);
    ~GameRun();
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    Scene& scene() { return *scene_; }
    // Makes this run the one that class-wide state reaches on this thread.
    void activate();
    ScriptedInputSource& input() { return *input_; }
    // Plays a script into the run from now on (times count from the start of the run).
    ScriptDriver& playScript(std::vector<ScriptCommand> commands, const std::string& file);
    ScriptDriver* script() const { return script_; }
    // Lets the built-in player play from now on.
    AutoPlayer& playAutomatically(AutoPlayerOptions options = {});
    AutoPlayer* autoPlayer() const { return autoPlayer_; }

    // One headless frame (the scene activates its run first).
    void frame() { scene_->frame(kHeadlessFrame); }
    // Frames until the game time reaches `seconds`, or the script quits. A paused game stops when
    // its unscaled time does. `afterFrame`, if given, runs after each frame.
    void runUntil(double seconds, const std::function<void()>& afterFrame = {});

    // How often the event center has fired this event so far.
    int eventCount(const std::string& name) const;

    // The run report (see docs/cli.md).
    nlohmann::ordered_json report() const;

  private:
    struct Event {
        double t;
        std::string name;
        std::string reason;  // why the level ended, beside "Win" and "Fail"
    };
    struct LoadedLevel {
        double t;
        int number;
        std::string name;
        int crowdAskedFor;  // made levels only, else 0
    };

    GameRunSettings settings_;
    std::unique_ptr<MadeLevels> madeLevels_;
    std::unique_ptr<Scene> scene_;
    ScriptedInputSource* input_ = nullptr;
    ScriptDriver* script_ = nullptr;
    bool autoplay_ = false;
    AutoPlayer* autoPlayer_ = nullptr;
    std::vector<Event> events_;
    std::vector<LoadedLevel> levelsLoaded_;
};

}  // namespace sl
