#include "content/GameScene.h"

#include "content/IntroFlight.h"

#include "content/PooledTemplates.h"
#include "content/ScreenLayout.h"
#include "flow/GameManager.h"
#include "flow/LevelManager.h"
#include "framework/AudioManager.h"
#include "framework/DebugManager.h"
#include "framework/DevMode.h"
#include "framework/EventCenter.h"
#include "framework/ManagerRegistry.h"
#include "framework/NameCode.h"
#include "framework/PoolManager.h"
#include "framework/VibratorManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/BuiltInClips.h"
#include "platform/render/Camera.h"
#include "platform/render/Fog.h"
#include "platform/render/Light.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/VirtualCamera.h"
#include "presentation/DevScreenshot.h"
#include "presentation/GameCursor.h"
#include "presentation/MainCameraController.h"
#include "presentation/UICameraController.h"

namespace sl {
namespace {

// The music sits under the effects.
constexpr float kMusicVolume = 0.85f;

// The audio manager's object with its two sources below it: entry 0 the music, looping from the
// start, under the effects; entry 1 the effects, played as one-shots over each other.
void addAudio(SceneObject& object) {
    auto& music = object.createChild("Music").add<AudioSource>();
    music.setClip(builtInClip(BuiltInClip::Music));
    music.setLoop(true);
    music.setVolume(kMusicVolume);
    music.autoPlay = true;
    object.createChild("Effects").add<AudioSource>();
    object.add<AudioManager>();
}

}  // namespace

void buildGameScene(Scene& scene, const GameSceneOptions& options) {
    // First in the scene, so its creation step files every manager before any other creation or
    // activation step runs, and its managers' hooks come first every frame.
    const Template managers{"FuncManager", [&](SceneObject& root) {
                                root.add<ManagerRegistry>();
                                root.createChild("EventCenter").add<EventCenter>();
                                addAudio(root.createChild("AudioManager"));
                                root.createChild("VibratorManager").add<VibratorManager>();
                                root.createChild("GameManager").add<GameManager>();
                                root.createChild("LPoolManager").add<PoolManager>().pools_ = gamePools();
                                auto& levels = root.createChild("LevelManager").add<LevelManager>();
                                levels.levels = options.levels;
                                levels.madeLevel = options.madeLevel;
                                levels.levelEffectPools = {NameCode::Blood_1_blue, NameCode::Blood_2_blue,
                                                           NameCode::Blood_1_red, NameCode::Blood_2_red,
                                                           NameCode::WaterSplash};
                                root.createChild("DebugManager").add<DebugManager>();
                            }};
    scene.instantiate(managers);

    // What the scene author points the game manager at; read from its first frame on. The rig
    // looks down on the crowd from behind, so the stones ahead fill the tall screen.
    auto& game = ManagerRegistry::getManager<GameManager>();
    auto& camera = scene.createObject("MainCamera").add<Camera>();
    // The screen UI is drawn by its own layer, not by the world camera.
    camera.layerMask = ~(1u << NameCode::LayerUI);
    auto& sun = scene.createObject("Sun");
    sun.add<Light>();
    sun.setEulerAngles({50.0f, -30.0f, 0.0f});
    auto& fog = scene.createObject("Fog").add<Fog>();
    fog.color = {0.8f, 0.89f, 0.95f, 1.0f};
    fog.start = 18.0f;
    fog.end = 75.0f;
    auto& rigObject = scene.createObject("CM_First");
    rigObject.setEulerAngles({40, 0, 0});
    auto& rig = rigObject.add<VirtualCamera>();
    rig.followOffset = {0, 8, -7.5f};
    rig.damping = glm::vec3(0.6f);
    rig.fieldOfView = 60;
    game.followCamera = &rig;
    camera.owner().add<MainCameraController>().cameraRig = &rig;
    if (options.intro) scene.createObject("IntroFlight").add<IntroFlight>();
    auto& uiCamera = scene.createObject("UICamera").add<Camera>();
    uiCamera.role = CameraRole::UI;
    // Besides the screen UI it films the 3D objects moved onto the UI layer.
    uiCamera.layerMask = 1u << NameCode::LayerUI;
    uiCamera.owner().add<UICameraController>();
    // The pointing hand as the pointer in windowed runs, pointing with its finger tip.
    auto& pointer = scene.createObject("MyCursor").add<GameCursor>();
    pointer.hotSpot = {0.47f * static_cast<float>(pointer.size), 0.03f * static_cast<float>(pointer.size)};
    scene.createObject("ScreenShot").add<DevScreenshot>().usingSingleScreenShot = true;
    auto& effects = scene.createObject("WinEffects");
    for (auto* slot : {&game.winEffectLeft, &game.winEffectRight}) {
        auto& effect = effects.createChild(slot == &game.winEffectLeft ? "Particle_1" : "Particle_2")
                           .add<ParticleEffect>();
        effect.duration = 2.0f;
        // Confetti: gold and pink flakes shot up from a bottom corner, tumbling as they fall.
        auto& c = effect.config;
        c.bursts = {{0.0f, 50}, {0.25f, 30}};
        c.startColorA = {1.0f, 0.82f, 0.2f, 1.0f};
        c.startColorB = {1.0f, 0.35f, 0.65f, 1.0f};
        c.speedMin = 6;
        c.speedMax = 9;
        c.drag = 0.4f;
        c.lifetimeMin = 1.4f;
        c.lifetimeMax = 2.0f;
        c.sizeMin = 0.1f;
        c.sizeMax = 0.16f;
        c.gravity = 0.45f;
        c.spin = 360;
        c.coneAngle = 30;
        c.seed = slot == &game.winEffectLeft ? 11u : 12u;
        *slot = &effect;
    }

    buildScreens(scene, DevMode::on());
}

}  // namespace sl
