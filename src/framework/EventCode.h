// The names of the event center's events.
#pragma once

#include <string>

namespace sl {

// Shared event names, so that the code adding a listener and the code triggering it use the same
// text. The string is what counts, and it can differ from the constant: PackageFastMove is
// "FastMove".
struct EventCode {
    static inline const std::string Win = "Win";
    static inline const std::string Fail = "Fail";
    static inline const std::string PlayerDead = "PlayerDead";
    static inline const std::string ArriveFinishLine = "ArriveFinishLine";
    static inline const std::string GameStart = "GameStart";
    static inline const std::string PackageNormalMove = "NormalMove";
    static inline const std::string PackageFastMove = "FastMove";
    static inline const std::string OnClickScreen = "OnClickScreen";
};

}  // namespace sl
