// What holds the finish: one monster boss, or an enemy crowd.
#pragma once

enum class BossType { Monster = 0, Crowd = 1 };
