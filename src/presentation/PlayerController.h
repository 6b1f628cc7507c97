// Marks the player's object so that any code can reach it through Instance(); it has no
// behaviour of its own.
#pragma once

#include "framework/SingletonManager.h"

class PlayerController : public SingletonManager<PlayerController> {};
