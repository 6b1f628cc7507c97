// Everything one run of the game keeps besides its scene: the state that the game's classes offer
// class-wide (a wallet total, pools by name, the save store, the hooks the program plugs in, ...).
// It lives here rather than in static members so that every run starts fresh and two runs in one
// process (a window and its built-in player's planning runs on another thread) never share any.
//
// The run's scene holds it (platform/core/RunContext.h, which lists the platform's own run state
// beside it); class-wide functions reach the run that is active on this thread. A run holds one
// of each field below, built with the first of them that is used and released with the scene.
#pragma once

#include <cstddef>
#include <functional>
#include <glm/vec3.hpp>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "framework/AnimationEventMessage.h"
#include "platform/anim/AnimationClip.h"
#include "platform/core/Ref.h"
#include "platform/input/Key.h"

namespace sl {

class AudioSource;
class Component;
class Pool;
class Prefs;
class Vibrator;
struct CursorPicture;

// DataStore: the save store the run reads and writes.
struct SaveStoreBinding {
    std::shared_ptr<Prefs> store;
    // Keys whose stored value was already reported as faulty: one line per key, not one per read.
    std::set<std::string> warned;
};

// AudioManager: every audio source on the manager's object and below, in hierarchy order, filled
// on creation; the current one is the first of them.
struct AudioSources {
    std::vector<Ref<AudioSource>> all;
    Ref<AudioSource> current;
};

// VibratorManager: every field is class-wide in the game's terms.
struct VibratorSettings {
    std::vector<std::function<void(bool)>> onSwitch;
    bool vibratorEnabled = false;
    // Time left before `updateTrigger` may vibrate again.
    float timer = 0;
    int vLevel = 0;
    float fInterval = 0.1f;
    // The device model string, e.g. "iPhone10,3"; the desktop has none.
    std::string deviceModel;
};

// HapticPatterns: what the run knows of its device.
struct HapticDevice {
    std::function<Vibrator*()> service;
    std::string operatingSystem;
    // Read from the description on first need; -1 until then.
    int apiLevel = -1;
};

// ClipEventTools: the clip events added so far.
struct ClipEventRecords {
    // The one reusable event record, filled and copied into a clip for each addition.
    ClipEvent clipEvent;
    // The event added to each clip; at most one per clip.
    std::map<const AnimationClip*, AnimationEventMessage> animationEvents;
};

// DevScreenshot: what the program plugs in; the keys work only with development aids (DevMode).
struct ScreenshotSettings {
    // Writes the current frame to a PNG at this path; false when it could not.
    std::function<bool(const std::string& path)> capture;
    // The folder the screenshot folders go in; the program sets it.
    std::string dataPath = ".";
    std::string productName = "Stoneleap";
    // Our pointer has no middle button: this key takes its place.
    Key shootKey = Key::P;
};

struct RunState {
    // DevMode: development aids (the FPS read-out, the development keys) are on.
    bool devMode = false;
    // Bezier: points on each path a Bézier helper returns.
    float curvePointCount = 15;
    SaveStoreBinding saveStore;
    // PoolManager: the pools by name.
    std::map<std::string, std::shared_ptr<Pool>> pools;
    AudioSources audio;
    VibratorSettings vibrator;
    HapticDevice haptics;
    ClipEventRecords clipEvents;
    // BaseProcess: what moves the camera to a process's follow target; the program plugs it in.
    std::function<void(const glm::vec3&)> cameraFollow;
    // CoinManager: the wallet's total.
    int coins = 0;
    // GameCursor: what shows a new pointer picture; the windowed program plugs it in.
    std::function<void(const CursorPicture&)> applyCursor;
    ScreenshotSettings screenshot;
    // SingletonManager: the registered instance of each singleton class, by typeKey of the class.
    std::vector<Ref<Component>> singletons;

    // The active run's state; null when no run is active on this thread.
    static RunState* current();
    // The same; std::logic_error when no run is active, since run state outside of any run is a
    // fault of the caller.
    static RunState& active();
};

}  // namespace sl
