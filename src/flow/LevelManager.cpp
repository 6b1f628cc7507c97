#include "flow/LevelManager.h"
