// The game's sounds, synthesized on first use (no audio files): a gentle looping background tune,
// a tap, a coin, a whoosh for the jump and a hit.
#pragma once

#include <memory>
#include <string_view>

#include "platform/audio/AudioClip.h"

namespace sl {

enum class BuiltInClip : unsigned char { Music, Tap, Coin, Whoosh, Hit };

// The same clip every time; the first call synthesizes them all (a fraction of a second).
std::shared_ptr<const AudioClip> builtInClip(BuiltInClip which);
// By the clip's name: "music", "tap", "coin", "whoosh", "hit"; null for any other name.
std::shared_ptr<const AudioClip> builtInClip(std::string_view name);

}  // namespace sl
