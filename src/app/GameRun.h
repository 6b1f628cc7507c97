// One run of the game: the scene, its save file, its input, and what the report tells at the end.
// Headless runs advance in fixed 1/60 s frames, so a run is a pure function of its inputs.
#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/Scene.h"
#include "platform/input/ScriptedInputSource.h"
#include "platform/prefs/Prefs.h"

namespace sl {

struct GameRunSettings {
    std::uint64_t seed = 1;
    bool dev = false;
    // Null: a store in memory only.
    std::shared_ptr<Prefs> prefs;
};

class GameRun {
  public:
    static constexpr double kHeadlessFrame = 1.0 / 60.0;

    explicit GameRun(const GameRunSettings& settings);
    ~GameRun();
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    Scene& scene() { return *scene_; }
    ScriptedInputSource& input() { return *input_; }

    // One headless frame.
    void frame() { scene_->frame(kHeadlessFrame); }
    // Frames until the game time reaches `seconds`.
    void runUntil(double seconds);

    // The run report (see docs/cli.md).
    nlohmann::ordered_json report() const;

  private:
    struct Event {
        double t;
        std::string name;
    };

    GameRunSettings settings_;
    std::unique_ptr<Scene> scene_;
    ScriptedInputSource* input_ = nullptr;
    std::vector<Event> events_;
};

}  // namespace sl
