// How loud the music plays under the rest of the game, as a share of its full volume. It steps
// aside while an effect sounds, so a splash or a hit stands clear of the tune instead of sitting a
// few decibels above it, and comes back once the effects are over; after a lost level it fades
// out, so the level-failed panel is not played over as if nothing had happened.
//
// Plain arithmetic on the time the caller hands it: the audio manager steps it once a frame.
#pragma once

namespace sl {

class MusicLevel {
  public:
    static constexpr float kFull = 1.0f;
    // −8 dB: enough for the quieter effects (the splash, the tap) to stand about 6 dB over the tune.
    static constexpr float kDucked = 0.4f;
    // Fast down, so the start of an effect is already clear; slow up, so the tune swells back
    // rather than jumps.
    static constexpr double kDuckSeconds = 0.03;
    static constexpr double kReturnSeconds = 0.45;
    static constexpr double kFailFadeSeconds = 1.5;
    static constexpr double kComeBackSeconds = 0.6;

    // An effect sounds until `until` (the same clock as advance()'s).
    void duck(double until);
    // Out (fading to silence) from a lost level until the player moves on.
    void setOut(bool out);
    bool out() const { return out_; }

    // Moves the level on to time `now` and returns it.
    float advance(double now);
    float level() const { return level_; }

  private:
    double time_ = 0;
    double duckedUntil_ = -1;
    bool out_ = false;
    float level_ = kFull;
};

}  // namespace sl
