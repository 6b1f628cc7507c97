// A small game for the screen tests: the manager registry with the managers the screens reach,
// one empty level, a main camera, the services of a headless run, and the real UI root. Taps go
// through the input and UI services, as a player's do.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "content/ScreenLayout.h"
#include "flow/GameManager.h"
#include "flow/LevelManager.h"
#include "framework/AudioManager.h"
#include "framework/DataStore.h"
#include "framework/EventCenter.h"
#include "framework/ManagerRegistry.h"
#include "framework/NameCode.h"
#include "framework/PoolManager.h"
#include "framework/UIManager.h"
#include "framework/VibratorManager.h"
#include "platform/audio/AudioService.h"
#include "platform/core/Scene.h"
#include "platform/haptics/HapticsService.h"
#include "platform/input/Input.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleEffect.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIService.h"
#include "screens/CoinManager.h"
#include "screens/StartPanel.h"

using namespace sl;

struct Event {
    double t;
    std::string name;
};

class ScreensGame {
  public:
    static constexpr double kFrame = 1.0 / 60;

    // `saved` is what the save file holds when the game starts; `store` carries a save over from an
    // earlier run.
    explicit ScreensGame(const std::map<std::string, int>& saved = {},
                         std::shared_ptr<sl::Prefs> keep = nullptr)
        : store(keep ? keep : std::make_shared<sl::Prefs>()) {
        DataStore::bind(store);
        for (const auto& [key, value] : saved) store->setInt(key, value);
        input = &scene.addService<sl::Input>();
        ui = &scene.addService<sl::UIService>(glm::ivec2(540, 960));
        tweens = &scene.addService<sl::TweenEngine>(scene.clock());
        audio = &scene.addService<sl::AudioService>();
        haptics = &scene.addService<sl::HapticsService>();
        scene.instantiate(
            sl::Template{"FuncManager", [](sl::SceneObject& root) {
                             root.add<ManagerRegistry>();
                             root.createChild("EventCenter").add<EventCenter>();
                             root.createChild("GameManager").add<GameManager>();
                             auto pool = std::make_shared<Pool>();
                             pool->setObjectTemplate(uiMoneyTemplate());
                             pool->size = 4;
                             pool->repeat = true;
                             // The win celebration's rainbows.
                             auto rainbow = std::make_shared<Pool>();
                             rainbow->setObjectTemplate(sl::Template{
                                 "RainBowParticle", [](sl::SceneObject& o) { o.add<sl::ParticleEffect>(); }});
                             rainbow->repeat = true;
                             root.createChild("LPoolManager").add<PoolManager>().pools_ = {pool, rainbow};
                             root.createChild("LevelManager").add<LevelManager>().levels = {
                                 sl::Template{"Meadow", [](sl::SceneObject&) {}}};
                             root.createChild("AudioManager").add<AudioManager>();
                             root.createChild("VibratorManager").add<VibratorManager>();
                         }});
        auto& cameraObject = scene.createObject("MainCamera");
        cameraObject.setPosition({0, 10, -10});
        cameraObject.lookAt({0, 0, 0});
        camera = &cameraObject.add<sl::Camera>();
        camera->setScreenSize({540, 960});
        ManagerRegistry::getManager<EventCenter>().triggerObserver = [this](const std::string& name) {
            events.push_back({scene.clock().time(), name});
        };
        buildScreens(scene);
        frames(1);
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) scene.frame(kFrame);
    }
    // Runs whole frames until at least `s` more seconds of game time have passed.
    void run(double s) {
        const double until = scene.clock().time() + s - 1e-9;
        while (scene.clock().time() < until) scene.frame(kFrame);
    }
    // Runs whole frames until the clock reads `t` (game time since the start of the run).
    void runTo(double t) {
        while (scene.clock().time() < t - 1e-9) scene.frame(kFrame);
    }
    double now() const { return scene.clock().time(); }

    sl::SceneObject& object(const std::string& name) const {
        sl::SceneObject* o = scene.findObject(name);
        if (!o) throw std::out_of_range("no object " + name);
        return *o;
    }
    template <class T>
    T& on(const std::string& name) const {
        T* c = object(name).find<T>();
        if (!c) throw std::out_of_range("no component on " + name);
        return *c;
    }
    bool shown(const std::string& name) const { return object(name).active(); }

    // A finger's tap at the centre of the element, pressed and released within one frame.
    void tap(const std::string& name) {
        const glm::vec2 at = ui->screenCenter(scene, object(name));
        input->inject(sl::InputEvent::pointerDown(at));
        input->inject(sl::InputEvent::pointerUp(at));
        frames(1);
    }

    int count(const std::string& eventName) const {
        int n = 0;
        for (const auto& e : events) n += e.name == eventName ? 1 : 0;
        return n;
    }
    std::size_t vibrations() const { return haptics->recorder().count(); }
    int saved(const std::string& key) const { return store->getInt(key, -12345); }

    StartPanel& start() const { return UIManager::getPanel<StartPanel>(); }
    CoinManager& wallet() const { return *CoinManager::instance(); }
    std::string text(const std::string& name) const { return object(name).find<sl::TextElement>()->text(); }
    // Child `i` of an upgrade button shows its level (0) or price (2).
    std::string buttonText(const std::string& button, std::size_t i) const {
        return object(button).child(i).find<sl::Text>()->text();
    }

    std::shared_ptr<sl::Prefs> store;
    sl::Scene scene;
    sl::Input* input = nullptr;
    sl::UIService* ui = nullptr;
    sl::TweenEngine* tweens = nullptr;
    sl::AudioService* audio = nullptr;
    sl::HapticsService* haptics = nullptr;
    sl::Camera* camera = nullptr;
    std::vector<Event> events;
};
