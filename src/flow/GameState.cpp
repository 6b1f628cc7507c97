/*
 * Gives a level state its fixed text; a value outside the enumerators falls past the switch and
 * reads as "None".
 */
#include "flow/GameState.h"

namespace sl {

std::string gameStateName(GameState state) {
    switch (state) {
        case GameState::None:
            return "None";
        case GameState::Ready:
            return "Ready";
        case GameState::Gaming:
            return "Gaming";
        case GameState::Win:
            return "Win";
        case GameState::Fail:
            return "Fail";
    }
    return "None";
}

}  // namespace sl
