#include "content/GameScene.h"

#include "flow/GameManager.h"
#include "flow/LevelManager.h"
#include "framework/DebugManager.h"
#include "framework/EventCenter.h"
#include "framework/FPS.h"
#include "framework/FuncManager.h"
#include "framework/UIManager.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/VirtualCamera.h"
#include "platform/ui/Text.h"

void buildGameScene(sl::Scene& scene, const GameSceneOptions& options) {
    // First in the scene, so its creation step files every manager before any other creation or
    // activation step runs, and its managers' hooks come first every frame.
    const sl::Template managers{"FuncManager", [&](sl::SceneObject& root) {
                                    root.add<FuncManager>();
                                    root.createChild("EventCenter").add<EventCenter>();
                                    root.createChild("GameManager").add<GameManager>();
                                    root.createChild("LevelManager").add<LevelManager>();
                                    root.createChild("DebugManager").add<DebugManager>().devKeys =
                                        options.dev;
                                }};
    scene.instantiate(managers);

    // What the scene author points the game manager at; read from its first frame on.
    auto& game = FuncManager::GetManager<GameManager>();
    game.cinema_First = &scene.createObject("CM_First").add<sl::VirtualCamera>();
    auto& effects = scene.createObject("WinEffects");
    for (auto* slot : {&game.particle_1, &game.particle_2}) {
        auto& effect = effects.createChild(slot == &game.particle_1 ? "Particle_1" : "Particle_2")
                           .add<sl::ParticleEffect>();
        effect.duration = 2.0f;
        *slot = &effect;
    }

    const sl::Template ui{"UIRoot", [&](sl::SceneObject& root) {
                              root.add<UIManager>();
                              if (options.dev) {
                                  auto& fpsObject = root.createChild("FPS");
                                  auto& fps = fpsObject.add<FPS>();
                                  fps.fpsText = &fpsObject.add<sl::Text>();
                              }
                          }};
    scene.instantiate(ui);
}
