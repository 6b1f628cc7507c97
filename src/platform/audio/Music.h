// The background tune, composed in code: sixteen bars in C major at 120 beats a minute (32 s), a
// lead over a bouncing bass, offbeat chord stabs and a light beat. Every note that rings past the
// last bar wraps round into the first, so the loop closes without a seam.
#pragma once

#include <vector>

namespace sl {

namespace music {
inline constexpr double kBeatsPerMinute = 120.0;
inline constexpr int kBars = 16;
inline constexpr double kBeat = 60.0 / kBeatsPerMinute;
inline constexpr double kBar = 4 * kBeat;
inline constexpr double kLength = kBars * kBar;
}  // namespace music

// Mono samples at the mixer's rate, peaking at `peak`.
std::vector<float> composeMusic(float peak);

}  // namespace sl
