// What a level brings that the player may meet for the first time: the hazards its first-time
// hints explain. Carried by each level instance, filled by the level's builder from its file.
#pragma once

#include <string>
#include <vector>

#include "framework/NameCode.h"
#include "platform/core/Component.h"

namespace sl {

enum class Hazard : unsigned char { Enemies, Recruits, SlidingDoors, Archers, Lifts, Swings };

// The hint object's name and so its key in the save file.
inline const std::string& hintNameOf(Hazard hazard) {
    switch (hazard) {
        case Hazard::Enemies:
            return NameCode::EnemiesHint;
        case Hazard::Recruits:
            return NameCode::RecruitsHint;
        case Hazard::SlidingDoors:
            return NameCode::SlidingDoorsHint;
        case Hazard::Archers:
            return NameCode::ArchersHint;
        case Hazard::Lifts:
            return NameCode::LiftsHint;
        case Hazard::Swings:
            break;
    }
    return NameCode::SwingsHint;
}

class LevelHazards : public Component {
  public:
    // Each at most once, in the order above.
    std::vector<Hazard> hazards;
};

}  // namespace sl
