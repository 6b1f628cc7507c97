/*
 * Plays one-shots and waveform segments alike through rumble, which looks up the controller on
 * every call and does nothing without one. A waveform's position is kept in waveform_, so step
 * sends a new order only when the segment changes. Arguments are not checked here; HapticsService
 * does that before it forwards a call.
 */
#include "platform/haptics/SdlRumbleVibrator.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Log.h"

namespace sl {

SdlRumbleVibrator::SdlRumbleVibrator() {
    subsystem_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!subsystem_)
        Log::warn("haptics", std::string("no game controllers (") + SDL_GetError() + "); no rumble");
}

SdlRumbleVibrator::~SdlRumbleVibrator() {
    // The controller is stopped and closed before the subsystem it belongs to is shut down.
    if (controller_) {
        SDL_GameControllerRumble(controller_, 0, 0, 0);
        SDL_GameControllerClose(controller_);
    }
    // SDL counts subsystem starts, so only a successful start is matched by a quit.
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

unsigned short SdlRumbleVibrator::strength(int amplitude) {
    if (amplitude == kDefaultAmplitude) amplitude = 255;
    if (amplitude < 0) amplitude = 0;
    if (amplitude > 255) amplitude = 255;
    // The factor spreads 0..255 evenly over 16 bits: 1 gives 257 and 128 gives 32896.
    return static_cast<unsigned short>(amplitude * 257);  // 255 * 257 = 0xFFFF
}

SDL_GameController* SdlRumbleVibrator::controller() const {
    if (!subsystem_) return nullptr;
    // An unplugged controller leaves a dead handle, which must be closed and cleared before the
    // search below can pick another.
    if (controller_ && !SDL_GameControllerGetAttached(controller_)) {
        SDL_GameControllerClose(controller_);
        controller_ = nullptr;
    }
    if (controller_) return controller_;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i)) continue;
        SDL_GameController* c = SDL_GameControllerOpen(i);
        // SDL can answer this only for an opened controller, so each candidate is opened first and
        // closed again if it has no rumble.
        if (c && SDL_GameControllerHasRumble(c)) {
            controller_ = c;
            break;
        }
        if (c) SDL_GameControllerClose(c);
    }
    return controller_;
}

bool SdlRumbleVibrator::hasVibrator() const {
    return controller() != nullptr;
}

void SdlRumbleVibrator::rumble(int amplitude, double milliseconds) {
    SDL_GameController* c = controller();
    if (!c) return;
    const unsigned short s = amplitude == 0 ? 0 : strength(amplitude);
    // A part of a millisecond rounds up, so 12.2 becomes 13. Negative values become 0, since they
    // cannot be converted to an unsigned type.
    const auto ms = static_cast<Uint32>(std::max(0.0, std::ceil(milliseconds)));
    SDL_GameControllerRumble(c, s, s, s == 0 ? 0 : ms);
}

void SdlRumbleVibrator::vibrate(std::int64_t milliseconds, int amplitude) {
    waveform_.stop();  // a new vibration replaces the one in progress
    rumble(amplitude, static_cast<double>(milliseconds));
}

void SdlRumbleVibrator::vibrateWaveform(const std::vector<std::int64_t>& timings,
                                        const std::vector<int>& amplitudes, int repeat) {
    waveform_.start(timings, amplitudes, repeat);
    rumble(waveform_.amplitude(), waveform_.remaining());
}

void SdlRumbleVibrator::cancel() {
    waveform_.stop();
    rumble(0, 0);
}

void SdlRumbleVibrator::step(double seconds) {
    if (waveform_.advance(seconds * 1000.0)) rumble(waveform_.amplitude(), waveform_.remaining());
}

}  // namespace sl
