// Marks the player's object so that any code can reach it through instance(); it has no
// behaviour of its own.
#pragma once

#include "framework/SingletonManager.h"

namespace sl {

class PlayerController : public SingletonManager<PlayerController> {};

}  // namespace sl
