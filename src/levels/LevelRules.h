// The geometric rules of a level's layout, checked once every platform has been read: platforms
// keep apart, and the crowd can reach the finish from the first stone.
#pragma once

#include "levels/JsonReport.h"
#include "levels/LevelDefinition.h"

#include <string>
#include <vector>

namespace sl::levelfile {

// Platforms keep apart in x and z. The aim marker tracks the last platform it entered and counts
// as over water once it leaves one, so a marker over two platforms at once could lose the second
// on leaving the first. Platforms at least the marker's width apart never share it. Stones are
// aimed at through their round tops; the finish through a square zone 2 x radius across. The
// finish takes part only `withFinish`, when it was read.
void checkOverlaps(Report& report, const LevelDefinition& level, bool withFinish);

// The crowd starts on the first stone and can only jump forward (the aim cannot go behind it) and
// at most jumpRadius far. Distances are horizontal, centre to centre: the player can then always
// aim at the middle of the next platform, where the autoplay bot aims too, rather than at a rim.
void checkReach(Report& report, const LevelDefinition& level);

// Doors of a group keep kGroupDoorGap apart edge to edge, across (x and z): the members of a jump
// spread about 2 either side of its line, so closer doors let a member meant for one touch the
// other. Sliding doors are left out, as their gap changes all the time. `groupAt` is the group's
// pointer ("/doors/3/group").
void checkGroupGaps(Report& report, const std::vector<DoorDefinition>& doors, const std::string& groupAt);

}  // namespace sl::levelfile

namespace sl::levelfile {

// What a level may ask the game to simulate at once, so that any level that passes plays at a
// playable speed. The crowd is bounded from above (by limits::kMostCrowdMembers) as if every door
// helped it most and every recruit joined before the multiplying doors: (the largest start the
// upgrade can buy + every + and recruit) x every door's largest multiplier.
inline constexpr int kMaxFoes = 500;          // enemies on stones and at the finish, and archers
inline constexpr int kMaxArchers = 50;        // each aims and shoots on its own
inline constexpr int kMaxDoors = 60;          // doors of every group counted
inline constexpr int kMaxTotalPlaces = 2000;  // every platform's places together
// Movers whose sweeps share space are tested against each other every physics step, at a cost that
// grows with the square of how many share it: each may share its space with at most this many.
inline constexpr int kMaxOverlappingMovers = 8;
// The longest a jump may keep the game waiting on its own, from the release until the last member
// lands or falls, whatever door it passes: the player's waits between jumps do not count.
inline constexpr double kMaxJumpSeconds = 60;

// Also bounds the time of a jump: the members a door adds in the air follow the jump's stagger,
// which after a lone jumper is the whole `interval` (a jump into the water speeds them up; one
// that lands does not).
void checkWorkload(Report& report, const LevelDefinition& level);

}  // namespace sl::levelfile
