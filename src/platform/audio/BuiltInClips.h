// The game's sounds, synthesized on first use (no audio files): the looping background tune and
// one short effect for each moment of play that deserves one.
#pragma once

#include <memory>
#include <span>
#include <string_view>

#include "platform/audio/AudioClip.h"

namespace sl {

enum class BuiltInClip : unsigned char {
    Music,      // the background tune, looping
    Tap,        // a button
    Toggle,     // a switch of the settings menu
    Jump,       // a jump volley of the crowd
    DoorGood,   // a door that adds or multiplies
    DoorBad,    // a door that subtracts or divides
    Splash,     // a member lost in the water
    Hit,        // a member knocked out by an enemy or an obstacle
    Arrow,      // a member struck by an arrow
    EnemyDown,  // an enemy defeated
    BossHit,    // the boss takes a hit
    BossFall,   // the boss goes down
    Recruit,    // a new member joins the crowd
    Win,        // the level is won
    Lose,       // the level is lost
    Coin,       // a coin lands in the counter
    Purchase,   // an upgrade is bought
};
inline constexpr std::size_t kBuiltInClipCount = static_cast<std::size_t>(BuiltInClip::Purchase) + 1;

// The same clip every time; the first call synthesizes them all (a fraction of a second).
std::shared_ptr<const AudioClip> builtInClip(BuiltInClip which);
// By the clip's name ("music", "tap", "toggle", "jump", "doorGood", "doorBad", "splash", "hit",
// "arrow", "enemyDown", "bossHit", "bossFall", "recruit", "win", "lose", "coin", "purchase");
// null for any other name.
std::shared_ptr<const AudioClip> builtInClip(std::string_view name);
// Every clip, in the order of the enumeration.
std::span<const std::shared_ptr<const AudioClip>> builtInClips();

}  // namespace sl
