#include "platform/render/VirtualCamera.h"
