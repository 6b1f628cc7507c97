// Marks a component as a function manager: the registry files it under its class name.
#pragma once

#include "platform/core/Component.h"

namespace sl {

class RegisteredManager : public Component {};

}  // namespace sl
