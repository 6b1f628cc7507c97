/*
 * Turns a crowd state into readable text; a value outside the three enumerators comes out as
 * "Jump".
 */
#include "crowd/CrowdState.h"

namespace sl {

std::string crowdStateName(CrowdState state) {
    switch (state) {
        case CrowdState::Jump:
            return "Jump";
        case CrowdState::Prepare:
            return "Prepare";
        case CrowdState::Onland:
            return "Onland";
    }
    return "Jump";
}

}  // namespace sl
