// The templates of everything the game takes from its pools: crowd members and grey recruits,
// melee enemies, archers, arrows, the monster boss, blood effects and the win rainbow; and the
// pool records that hold them.
#pragma once

#include <glm/vec4.hpp>
#include <memory>
#include <vector>

#include "framework/Pool.h"
#include "platform/core/Template.h"

namespace sl {

// The colour of the player's crowd.
glm::vec4 crowdColor();
Template crowdMemberTemplate(const std::string& name);
Template enemyTemplate();
Template archerTemplate();
Template arrowTemplate();
Template bossTemplate();
Template bloodTemplate(const std::string& name, bool burst, bool red);
Template rainbowTemplate();
Template waterSplashTemplate();

// One record per pool name the game releases from, sized for a typical level.
std::vector<std::shared_ptr<Pool>> gamePools();

}  // namespace sl
