// A small stage for the presentation tests: the services of a headless run on a 540 × 960 screen,
// the manager registry with the managers these helpers reach, and a main camera looking down at
// the origin from behind. Time advances in whole 1/60 s frames.
#pragma once

#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <memory>
#include <string>
#include <vector>

#include "framework/AudioManager.h"
#include "framework/DataStore.h"
#include "framework/EventCenter.h"
#include "framework/ManagerRegistry.h"
#include "framework/PoolManager.h"
#include "framework/VibratorManager.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/haptics/HapticsService.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/UIService.h"

using namespace sl;

class Stage {
  public:
    static constexpr double kFrame = 1.0 / 60;

    // `pools` are the templates of the pool manager, one pool each.
    explicit Stage(std::vector<sl::Template> pools = {}) {
        sl::Log::setSink([this](std::string_view line) { log.emplace_back(line); });
        input = &scene.addService<sl::Input>();
        scene.addService<sl::Screen>(glm::ivec2(540, 960));
        ui = &scene.addService<sl::UIService>(glm::ivec2(540, 960));
        tweens = &scene.addService<sl::TweenEngine>(scene.clock());
        haptics = &scene.addService<sl::HapticsService>();
        scene.instantiate(sl::Template{"FuncManager", [&pools](sl::SceneObject& root) {
                                           root.add<ManagerRegistry>();
                                           root.createChild("EventCenter").add<EventCenter>();
                                           root.createChild("AudioManager").add<AudioManager>();
                                           root.createChild("VibratorManager").add<VibratorManager>();
                                           auto& pm = root.createChild("LPoolManager").add<PoolManager>();
                                           for (auto& t : pools) {
                                               auto pool = std::make_shared<Pool>();
                                               pool->setObjectTemplate(std::move(t));
                                               pool->size = 2;
                                               pm.pools_.push_back(pool);
                                           }
                                       }});
        mainObject = &scene.createObject("MainCamera");
        mainObject->setPosition({0, 10, -10});
        mainObject->lookAt({0, 0, 0});
        mainCamera = &mainObject->add<sl::Camera>();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) scene.frame(kFrame);
    }
    // Whole frames until the clock has moved on by at least `s`.
    void run(double s) {
        const double until = scene.clock().time() + s - 1e-9;
        while (scene.clock().time() < until) scene.frame(kFrame);
    }
    double now() const { return scene.clock().time(); }
    // A key goes down for one frame.
    void key(sl::Key k) {
        input->inject(sl::InputEvent::keyDown(k));
        frames(1);
        input->inject(sl::InputEvent::keyUp(k));
        frames(1);
    }
    bool logged(const std::string& needle) const {
        for (const auto& l : log)
            if (l.find(needle) != std::string::npos) return true;
        return false;
    }

    // Before the scene, so the run's log sink never outlives it.
    std::vector<std::string> log;
    sl::Scene scene;
    sl::Input* input = nullptr;
    sl::UIService* ui = nullptr;
    sl::TweenEngine* tweens = nullptr;
    sl::HapticsService* haptics = nullptr;
    sl::SceneObject* mainObject = nullptr;
    sl::Camera* mainCamera = nullptr;
};

inline void expectNear(const glm::vec3& a, const glm::vec3& b, float tolerance = 1e-4f) {
    EXPECT_LT(glm::distance(a, b), tolerance)
        << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", " << b.y << ", " << b.z << ")";
}
