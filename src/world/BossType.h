// What holds the finish: one monster boss, or an enemy crowd.
#pragma once

namespace sl {

enum class BossType { Monster = 0, Crowd = 1 };

}  // namespace sl
