#include "app/GameRun.h"

#include <cmath>

#include "content/GameScene.h"
#include "flow/GameManager.h"
#include "framework/DataStore.h"
#include "framework/EventCenter.h"
#include "framework/FuncManager.h"
#include "platform/input/Input.h"

namespace sl {
namespace {

// Times in the report are rounded to the millisecond: enough to read, and free of the last-digit
// noise of summed frame deltas.
double roundTime(double t) {
    return std::round(t * 1000.0) / 1000.0;
}

}  // namespace

GameRun::GameRun(const GameRunSettings& settings) : settings_(settings) {
    if (!settings_.prefs) settings_.prefs = std::make_shared<Prefs>();
    DataStore::Bind(settings_.prefs);
    scene_ = std::make_unique<Scene>(settings_.seed);
    input_ = &scene_->addService<Input>().addSource<ScriptedInputSource>();
    buildGameScene(*scene_, GameSceneOptions{settings_.dev});
    FuncManager::GetManager<EventCenter>().triggerObserver = [this](const std::string& name) {
        events_.push_back({scene_->clock().time(), name});
    };
}

GameRun::~GameRun() {
    scene_.reset();
    // Later code must not write into a store that belonged to this run by accident.
    DataStore::Bind(nullptr);
}

void GameRun::runUntil(double seconds) {
    // The tolerance keeps 60 frames of 1/60 s from falling one frame short of 1 s.
    while (scene_->clock().time() + 1e-9 < seconds) frame();
}

nlohmann::ordered_json GameRun::report() const {
    nlohmann::ordered_json events = nlohmann::ordered_json::array();
    for (const Event& e : events_) events.push_back({{"t", roundTime(e.t)}, {"name", e.name}});
    const auto& game = FuncManager::GetManager<GameManager>();
    return {
        {"seed", settings_.seed},
        {"time", roundTime(scene_->clock().time())},
        {"frames", scene_->clock().frameCount()},
        {"gameState", gameStateName(game.gameState)},
        {"events", events},
        {"prefs", nlohmann::ordered_json::parse(settings_.prefs->content().dump())},
    };
}

}  // namespace sl
