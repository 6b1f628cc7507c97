// The animation controller graph every person of the game shares (crowd members, recruits,
// enemies, archers, the boss): idle, run, jump, win dance, attack and die, driven by the booleans
// "Run", "Jump", "win", "OnAttack" and "die".
#pragma once

#include <memory>

#include "platform/anim/AnimationGraph.h"

namespace sl {

std::shared_ptr<const AnimationGraph> personAnimation();

}  // namespace sl
