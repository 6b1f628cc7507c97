/*
 * Turns a door's operation into members to add or remove, then limits a removal so that a crowd
 * keeps its last member. Products and sums are formed in long long and clamped only at the end.
 */
#include "world/DoorMath.h"

#include <algorithm>
#include <climits>

namespace sl {

namespace {

// Member counts are small in play, but a level's numbers must not overflow into a negative count.
int clampCount(long long n) {
    return n > INT_MAX ? INT_MAX : (n < INT_MIN ? INT_MIN : static_cast<int>(n));
}

}  // namespace

DoorChange doorChange(DoorMath math, int count, int members) {
    const long long N = members;
    const long long n = count;
    switch (math) {
        case DoorMath::Add:
            return {count, 0};
        case DoorMath::Subtract:
            return {0, count};
        case DoorMath::Multiply:
            // The crowd itself is already there: 10 members times 3 adds 20.
            return {clampCount((n - 1) * N), 0};
        case DoorMath::Divide: {
            // Whole division favours the crowd: 10 by 3 gives 3, so 6 leave and 4 stay. Dividing
            // by zero removes nobody.
            const long long q = n == 0 ? 0 : N / n;
            return {0, clampCount((n - 1) * q)};
        }
    }
    return {};
}

int membersTakenByDoor(int removed, int members) {
    // Removing 5 from 5 takes 4; an empty crowd or a negative removal gives 0.
    return std::max(0, members > removed ? removed : members - 1);
}

int crowdAfterDoor(DoorMath math, int count, int members) {
    const DoorChange change = doorChange(math, count, members);
    const long long after = static_cast<long long>(members) + std::max(change.added, 0) -
                            membersTakenByDoor(change.removed, members);
    return clampCount(after);
}

}  // namespace sl
