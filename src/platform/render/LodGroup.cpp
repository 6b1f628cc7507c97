#include "platform/render/LodGroup.h"
