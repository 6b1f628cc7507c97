// A math door's operation, and what it does to a crowd.
#pragma once

namespace sl {

enum class DoorMath { Add = 0, Subtract = 1, Multiply = 2, Divide = 3 };

// What a door with number `count` asks of a crowd of `members`: members to add and members to take
// away. Only one of the two is ever non-zero; a negative figure asks for nothing.
struct DoorChange {
    int added = 0;
    int removed = 0;
};
DoorChange doorChange(DoorMath math, int count, int members);

// The members a door's removal really takes from a crowd of `members`: never the last one.
int membersTakenByDoor(int removed, int members);

// The crowd of `members` after flying through the door.
int crowdAfterDoor(DoorMath math, int count, int members);

}  // namespace sl
