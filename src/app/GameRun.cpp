#include "app/GameRun.h"

#include <cmath>

#include "app/AutoPlayer.h"
#include "app/CurrentCrowd.h"
#include "app/MadeLevels.h"
#include "content/GameScene.h"
#include "crowd/CrowdController.h"
#include "crowd/CrowdRoster.h"
#include "flow/GameManager.h"
#include "flow/LevelManager.h"
#include "framework/AudioManager.h"
#include "framework/DataStore.h"
#include "framework/DevMode.h"
#include "framework/EventCenter.h"
#include "framework/EventCode.h"
#include "framework/ManagerRegistry.h"
#include "framework/NameCode.h"
#include "platform/audio/AudioService.h"
#include "platform/haptics/HapticsService.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/UIService.h"
#include "screens/CoinManager.h"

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
    // The scene owns the run's class-wide state and is the active run from here on: the save
    // store and the development switch are set in it before anything is built.
    scene_ = std::make_unique<Scene>(settings_.seed);
    DataStore::bind(settings_.prefs);
    DevMode::set(settings_.dev);
    // The order of the services is the order of their steps within each point of the frame: the
    // script feeds the input before the input takes its snapshot, the UI reads that snapshot.
    input_ = &scene_->addService<Input>().addSource<ScriptedInputSource>();
    scene_->addService<UIService>(glm::ivec2(settings_.width, settings_.height));
    scene_->addService<Screen>(glm::ivec2(settings_.width, settings_.height));
    scene_->addService<PhysicsWorld>();
    scene_->addService<TweenEngine>(scene_->clock());
    // The game's clock pulls the mixer: a headless run mixes what a player would hear, frame by
    // frame, ready to be recorded. A window swaps in its speakers.
    if (settings_.sound)
        scene_->addService<AudioService>(std::make_unique<ClockedAudioOutput>());
    else
        scene_->addService<AudioService>(std::make_unique<NullAudioOutput>());
    scene_->addService<HapticsService>();

    GameSceneOptions options{settings_.levels, settings_.intro, {}};
    if (settings_.madeLevels) {
        madeLevels_ =
            std::make_unique<MadeLevels>(MadeLevelsSettings{settings_.seed, settings_.width, settings_.height,
                                                            settings_.proveAhead, settings_.proveInSlices});
        options.madeLevel = [this](int levelNum) { return madeLevels_->levelFor(levelNum); };
    }
    buildGameScene(*scene_, options);
    if (madeLevels_ && settings_.proveInSlices) scene_->addService<MadeLevelsSlices>(*madeLevels_);
    if (auto* camera = Camera::main(*scene_)) camera->setScreenSize({settings_.width, settings_.height});

    ManagerRegistry::getManager<EventCenter>().triggerObserver = [this](const std::string& name) {
        std::string reason;
        if (name == EventCode::Win || name == EventCode::Fail)
            if (auto why = ManagerRegistry::getManager<GameManager>().decidedReason())
                reason = outcomeReasonName(*why);
        events_.push_back({scene_->clock().time(), name, std::move(reason)});
    };
    auto& levels = ManagerRegistry::getManager<LevelManager>();
    auto loaded = [this](int number, const std::string& name) {
        levelsLoaded_.push_back({scene_->clock().time(), number, name,
                                 madeLevels_ ? madeLevels_->crowdAskedFor(number, name) : 0});
        // The first made level is proven while the player is on the last listed one.
        if (madeLevels_ && (settings_.proveAhead || settings_.proveInSlices) &&
            number == static_cast<int>(settings_.levels.size()))
            madeLevels_->prepare(number + 1);
    };
    if (levels.currentLevel()) loaded(levels.levelNum(), levels.currentLevel()->name());
    levels.levelObserver = loaded;
}

GameRun::~GameRun() {
    // The store binding and every other piece of class-wide state end with the scene.
    scene_.reset();
    madeLevels_.reset();
}

void GameRun::activate() {
    scene_->context().activate();
}

ScriptDriver& GameRun::playScript(std::vector<ScriptCommand> commands, const std::string& file) {
    activate();
    // Before the input in the service order, so its events are in this frame's snapshot. Services
    // run in the order they were added; the driver goes in front by being the scene's first.
    auto& driver = scene_->addServiceFirst<ScriptDriver>(std::move(commands), file, *input_);
    script_ = &driver;
    return driver;
}

AutoPlayer& GameRun::playAutomatically(AutoPlayerOptions options) {
    activate();
    autoPlayer_ = &scene_->addServiceFirst<AutoPlayer>(*input_, std::move(options));
    autoplay_ = true;
    return *autoPlayer_;
}

void GameRun::runUntil(double seconds, const std::function<void()>& afterFrame) {
    // The tolerance keeps 60 frames of 1/60 s from falling one frame short of 1 s. Unscaled time
    // bounds the run as well: a paused game's clock stands still, and nobody is there to unpause it.
    const Clock& clock = scene_->clock();
    while (clock.time() + 1e-9 < seconds && clock.unscaledTime() + 1e-9 < seconds) {
        frame();
        if (afterFrame) afterFrame();
        if (script_ && script_->quitRequested()) break;
    }
}

int GameRun::eventCount(const std::string& name) const {
    int n = 0;
    for (const Event& e : events_) n += e.name == name ? 1 : 0;
    return n;
}

nlohmann::ordered_json GameRun::report() const {
    scene_->context().activate();
    nlohmann::ordered_json events = nlohmann::ordered_json::array();
    for (const Event& e : events_) {
        nlohmann::ordered_json event = {{"t", roundTime(e.t)}, {"name", e.name}};
        if (!e.reason.empty()) event["reason"] = e.reason;
        events.push_back(std::move(event));
    }
    nlohmann::ordered_json loaded = nlohmann::ordered_json::array();
    for (const LoadedLevel& l : levelsLoaded_) {
        nlohmann::ordered_json level = {{"t", roundTime(l.t)}, {"number", l.number}, {"name", l.name}};
        if (l.crowdAskedFor > 0) level["crowdAskedFor"] = l.crowdAskedFor;
        loaded.push_back(std::move(level));
    }

    const auto& game = ManagerRegistry::getManager<GameManager>();
    const auto& levels = ManagerRegistry::getManager<LevelManager>();
    const CrowdController* crowd = currentCrowd();
    int listed = 0, active = 0;
    if (crowd && crowd->roster()) {
        listed = static_cast<int>(crowd->roster()->members.size());
        for (const auto& m : crowd->roster()->members) active += m && m->ownActive() ? 1 : 0;
    }
    // A panel is shown while its scene object is active.
    nlohmann::ordered_json panels = nlohmann::ordered_json::object();
    for (const std::string& name :
         {NameCode::UIStartPanel, NameCode::UINextLevelPanel, NameCode::UIRestartPanel,
          NameCode::UISettingBtn, NameCode::UIGuidePanel, NameCode::UIPausePanel}) {
        const SceneObject* o = scene_->findObject(name);
        panels[name] = o != nullptr && o->active();
    }
    const auto* haptics = scene_->findService<HapticsService>();
    const std::size_t vibrations = haptics ? haptics->recorder().count() : 0;
    const auto& audio = ManagerRegistry::getManager<AudioManager>();
    nlohmann::ordered_json sounds = nlohmann::ordered_json::array();
    for (const AudioManager::Started& s : audio.started())
        sounds.push_back({{"t", roundTime(s.t)}, {"name", s.name}});
    nlohmann::ordered_json out = {
        {"seed", settings_.seed},
        {"time", roundTime(scene_->clock().time())},
        {"frames", scene_->clock().frameCount()},
        {"level",
         {{"number", levels.levelNum()},
          {"name", levels.currentLevel() ? levels.currentLevel()->name() : ""}}},
        {"gameState", gameStateName(game.state())},
        {"crowdState", crowd ? crowdStateName(crowd->state()) : "Prepare"},
        {"crowd", {{"listed", listed}, {"active", active}}},
        {"coins", CoinManager::coin()},
        {"events", events},
        {"levelsLoaded", loaded},
        {"panels", panels},
        {"prefs", nlohmann::ordered_json::parse(settings_.prefs->content().dump())},
        {"vibrations", vibrations},
        {"sounds", sounds},
        {"music", audio.musicState()},
    };
    if (autoplay_) {
        out["autoplay"] = {{"won", eventCount("Win")}, {"lost", eventCount("Fail")}};
    }
    return out;
}

}  // namespace sl
