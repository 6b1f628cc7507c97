#include "platform/render/Screen.h"
