// Marks a component as a function manager: the registry files it under its class name.
#pragma once

#include "platform/core/Component.h"

class BaseFuncManager : public sl::Component {};
