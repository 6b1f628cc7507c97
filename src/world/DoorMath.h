// A math door's operation. Modulo divides the crowd, despite its name.
#pragma once

enum class DoorMath { Add = 0, Subtract = 1, Multiply = 2, Modulo = 3 };
