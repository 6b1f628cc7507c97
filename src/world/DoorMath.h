// A math door's operation. Divide divides the crowd, despite its name.
#pragma once

namespace sl {

enum class DoorMath { Add = 0, Subtract = 1, Multiply = 2, Divide = 3 };

}  // namespace sl
