/*
 * Checks a level that has already been read for faults of layout and size: platforms too close, a
 * finish the crowd can't get to, doors crammed together, and totals beyond the game's limits. The
 * checks change nothing in the level and share no state but the Report, where each adds a line per
 * fault under the JSON path it blames, so they don't depend on one another's order. Distances are
 * taken in x and z, except for the sweeps of movers, which are boxes in all three axes.
 * checkWorkload also runs the mover and jump-time checks.
 */
#include "levels/LevelRules.h"

#include <algorithm>
#include <cmath>
#include <queue>
#include <string>
#include <vector>

#include "platform/core/StableMath.h"
#include "rules/Economy.h"
#include "rules/Limits.h"

namespace sl::levelfile {

// Stones are compared as circles in x and z, with height ignored, so one platform above another
// still counts as overlapping. The finish is compared as a square, and is left out when withFinish
// is false.
void checkOverlaps(Report& report, const LevelDefinition& level, bool withFinish) {
    const std::vector<StoneDefinition>& stones = level.stones;
    auto across = [](const glm::vec3& a, const glm::vec3& b) {
        return math::hypot(double(b.x) - a.x, double(b.z) - a.z);
    };
    // A little slack, so platforms laid out exactly the gap apart are not failed by rounding.
    constexpr double kSlack = 1e-4;
    // Each pair is met once, with the later stone blamed. Radii 2 and 1.5 need 2 + 1.5 + 0.6 = 4.1
    // between centres, so 4 apart is reported.
    for (std::size_t j = 1; j < stones.size(); ++j) {
        for (std::size_t i = 0; i < j; ++i) {
            const double apart = across(stones[i].at, stones[j].at);
            const double need = double(stones[i].radius) + stones[j].radius + kPlatformGap;
            if (apart + kSlack >= need) continue;
            report.error(child("/stones", j), "overlaps /stones/" + std::to_string(i) + ": the centres are " +
                                                  formatNumber(apart, 4) + " apart, less than the radii " +
                                                  formatNumber(stones[i].radius) + " + " +
                                                  formatNumber(stones[j].radius) + " and a gap of " +
                                                  formatNumber(kPlatformGap));
        }
    }
    if (!withFinish) return;
    const FinishDefinition& finish = level.finish;
    for (std::size_t i = 0; i < stones.size(); ++i) {
        // From the stone's centre to the nearest point of the finish's square.
        const double dx = std::max(0.0, std::abs(double(stones[i].at.x) - finish.at.x) - finish.radius);
        // finish.radius is half the square's side, and max with 0 makes an axis count nothing when
        // the centre lies within the square's span. With a finish of radius 2 that is 5 away in x
        // and level in z, dx is 3 and dz is 0; a stone of radius 2 needs 2.6, so it passes.
        const double dz = std::max(0.0, std::abs(double(stones[i].at.z) - finish.at.z) - finish.radius);
        const double apart = math::hypot(dx, dz);
        const double need = double(stones[i].radius) + kPlatformGap;
        if (apart + kSlack >= need) continue;
        report.error("/finish", "overlaps /stones/" + std::to_string(i) + ": its square aim zone (" +
                                    formatNumber(2 * finish.radius) + " across) comes within " +
                                    formatNumber(apart, 4) + " of the stone's centre, less than its radius " +
                                    formatNumber(stones[i].radius) + " and a gap of " +
                                    formatNumber(kPlatformGap));
    }
}

// Searches outward from stone 0, where the crowd starts, over the jumps that are possible. The
// finish is treated as one more platform, with the index just past the last stone. If it is never
// reached, the report names the reached stone closest to it.
void checkReach(Report& report, const LevelDefinition& level) {
    const std::size_t stones = level.stones.size();
    auto at = [&](std::size_t i) { return i < stones ? level.stones[i].at : level.finish.at; };
    auto apart = [&](std::size_t a, std::size_t b) {
        return math::hypot(double(at(b).x) - at(a).x, double(at(b).z) - at(a).z);
    };
    // A little slack, so platforms laid out exactly jumpRadius apart are not failed by rounding.
    auto canJump = [&](std::size_t from, std::size_t to) {
        // A jump must gain z, so two platforms at the same z can't reach each other however close
        // they are. Distance runs from centre to centre; radii don't shorten it.
        return at(to).z > at(from).z && apart(from, to) <= level.crowd.jumpRadius + 1e-4;
    };

    std::vector<bool> reached(stones + 1, false);
    std::queue<std::size_t> open;
    reached[0] = true;
    open.push(0);
    while (!open.empty()) {
        const std::size_t from = open.front();
        open.pop();
        for (std::size_t to = 1; to <= stones; ++to) {
            if (!reached[to] && canJump(from, to)) {
                reached[to] = true;
                // The finish is marked but not queued, as nothing is jumped to from there.
                if (to < stones) open.push(to);
            }
        }
    }
    // With no stones, index 0 is the finish itself, already marked as reached, so nothing is
    // reported.
    if (reached[stones]) return;

    std::size_t nearest = 0;
    for (std::size_t i = 1; i < stones; ++i)
        if (reached[i] && apart(i, stones) < apart(nearest, stones)) nearest = i;
    const std::string name = "/stones/" + std::to_string(nearest);
    // The closest stone may lie within jumpRadius and still fail because it is level with or past
    // the finish in z. Giving the distance would mislead then, so the message names the z order
    // instead.
    if (at(nearest).z >= level.finish.at.z)
        report.error("/finish", "not reachable: the crowd gets no farther than " + name +
                                    ", which is not behind the finish in z");
    else
        report.error("/finish", "not reachable: the crowd gets no farther than " + name + ", " +
                                    formatNumber(apart(nearest, stones), 4) +
                                    " from the finish (jumpRadius " + formatNumber(level.crowd.jumpRadius) +
                                    ")");
}

// Compares the doors of one group pair by pair, by the gap between their edges rather than their
// centres. Moving doors are skipped on both sides of the pair, since their written position
// doesn't fix the gap.
void checkGroupGaps(Report& report, const std::vector<DoorDefinition>& doors, const std::string& groupAt) {
    // Doors are thin panes: their frames are 0.4 deep.
    constexpr double kDepth = 0.4;
    constexpr double kSlack = 1e-4;
    for (std::size_t j = 1; j < doors.size(); ++j) {
        if (doors[j].moving) continue;
        for (std::size_t i = 0; i < j; ++i) {
            if (doors[i].moving) continue;
            // Half of each width comes off the distance between centres. Two doors 2 wide with
            // centres 3 apart in x leave 1, below 1.5, and are reported; with centres 3.5 apart
            // they just pass.
            const double dx = std::max(0.0, std::abs(double(doors[j].at.x) - doors[i].at.x) -
                                                (double(doors[i].size.x) + doors[j].size.x) / 2);
            // Half a frame's depth from each door adds up to one whole kDepth.
            const double dz = std::max(0.0, std::abs(double(doors[j].at.z) - doors[i].at.z) - kDepth);
            const double gap = math::hypot(dx, dz);
            if (gap + kSlack >= kGroupDoorGap) continue;
            report.error(child(groupAt, j), "too near " + child(groupAt, i) + ": the doors are " +
                                                formatNumber(gap, 4) + " apart edge to edge, less than " +
                                                formatNumber(kGroupDoorGap));
        }
    }
}

namespace {

// The space a mover sweeps over its whole motion, as a box: a lift's plank between its two
// heights, a swing's bar (6 long, hinged 3 to the left of its centre) turning about the forward
// axis, taken as the whole circle it could turn through.
struct Sweep {
    glm::vec3 low, high;
};

// The starting height is taken in along with low and high, so a lift placed outside its own range
// is still covered. A lift at y 1 moving between 0.5 and 3 gets a box from 0.325 to 3.175. Any
// kind other than Lift is measured as a swing: with its centre at x 0 the hinge is at -3, and the
// box runs from -9.15 to 3.15.
Sweep sweepOf(const ObstacleDefinition& mover) {
    const glm::vec3 at = mover.at;
    if (mover.kind == ObstacleKind::Lift) {
        const float bottom = std::min({at.y, mover.low, mover.high}) - 0.175f;
        const float top = std::max({at.y, mover.low, mover.high}) + 0.175f;
        return {{at.x - 1.0f, bottom, at.z - 0.5f}, {at.x + 1.0f, top, at.z + 0.5f}};
    }
    constexpr float kReach = 6.15f;  // the bar's far end and half its thickness
    const glm::vec3 hinge = at - glm::vec3(3.0f, 0.0f, 0.0f);
    return {{hinge.x - kReach, hinge.y - kReach, at.z - 0.15f},
            {hinge.x + kReach, hinge.y + kReach, at.z + 0.15f}};
}

// Boxes are apart as soon as one axis separates them. Boxes that merely touch count as
// overlapping.
bool overlap(const Sweep& a, const Sweep& b) {
    for (int axis = 0; axis < 3; ++axis)
        if (a.high[axis] < b.low[axis] || b.high[axis] < a.low[axis]) return false;
    return true;
}

// Counts, for each mover, how many others' boxes meet its own. Timing plays no part: two movers
// that are never in the same spot at once still count as sharing space.
void checkMovers(Report& report, const std::vector<ObstacleDefinition>& movers) {
    std::vector<Sweep> sweeps;
    for (const ObstacleDefinition& mover : movers) sweeps.push_back(sweepOf(mover));
    for (std::size_t i = 0; i < sweeps.size(); ++i) {
        int sharing = 0;
        for (std::size_t j = 0; j < sweeps.size(); ++j) sharing += j != i && overlap(sweeps[i], sweeps[j]);
        if (sharing <= kMaxOverlappingMovers) continue;
        report.error(child("/obstacles", i), "shares the space it moves through with " +
                                                 std::to_string(sharing) + " other obstacles, more than " +
                                                 std::to_string(kMaxOverlappingMovers));
        return;  // one line says it: the others crowd the same spot
    }
}

// After a lone jumper the stagger is the whole interval, and each member a door adds leaves one
// stagger after the one before: a + door adds its value, a x door the crowd times one less.
void checkJumpTime(Report& report, const LevelDefinition& level) {
    int most = 0;
    std::string door;
    for (std::size_t i = 0; i < level.doors.size(); ++i)
        for (const DoorDefinition& d : level.doors[i].doors) {
            // A x4 door makes 4 of a lone jumper and so adds 3, less than a +5 door. Doors that
            // subtract or divide add nobody.
            const int adds = d.op == DoorOp::Add ? d.value : d.op == DoorOp::Multiply ? d.value - 1 : 0;
            if (adds <= most) continue;
            most = adds;
            door = (d.op == DoorOp::Add ? "+" : "x") + std::to_string(d.value);
        }
    constexpr double kLanding = 1.0;  // from the last one leaving to it standing
    // With an interval of 0.2 and a +5 door as the largest, this is 0.2 * 6 + 1 = 2.2 seconds.
    const double seconds = double(level.crowd.interval) * (1 + most) + kLanding;
    if (seconds <= kMaxJumpSeconds) return;
    report.error("/crowd/interval", "lets a jump last " + formatNumber(seconds, 4) + " s, more than " +
                                        formatNumber(kMaxJumpSeconds) + ": after a lone jumper the " +
                                        std::to_string(most) + " members of a " + door +
                                        " door leave one interval (" + formatNumber(level.crowd.interval) +
                                        " s) apart");
}

}  // namespace

// Adds up what the level could ask of the game at its worst and holds each total against its own
// limit, so one level can get several lines. The crowd figure is an upper bound, not a route:
// losses are ignored and recruits on every stone are counted.
void checkWorkload(Report& report, const LevelDefinition& level) {
    checkMovers(report, level.obstacles);
    checkJumpTime(report, level);
    // Kept as doubles, since multiplying many x doors together could overflow an int.
    double crowd = economy::kHighestCrowdLevel, multiplier = 1;
    int foes = 0, archers = 0, doors = 0, places = level.finish.places.count;
    for (const DoorEntryDefinition& entry : level.doors) {
        // A group's doors are side by side: the crowd goes through one of them.
        int add = 0, times = 1;
        // The largest + and the largest x of a group are both taken, though one door can't give
        // both. A group of +10 and x2 thus counts as 10 more and a doubling, which can overstate
        // the crowd but not understate it.
        for (const DoorDefinition& door : entry.doors) {
            if (door.op == DoorOp::Add) add = std::max(add, door.value);
            if (door.op == DoorOp::Multiply) times = std::max(times, door.value);
        }
        crowd += add;
        multiplier *= times;
        // Here each door of a group counts, unlike in the crowd's growth, because all of them are
        // present in the level.
        doors += static_cast<int>(entry.doors.size());
    }
    for (const StoneDefinition& stone : level.stones) {
        places += stone.places.count;
        if (stone.occupant == Occupant::Recruits) crowd += stone.occupantCount;
        if (stone.occupant == Occupant::Enemies) foes += stone.occupantCount;
        if (stone.occupant == Occupant::Archers) archers += stone.occupantCount;
    }
    // Archers count towards the foes as well as their own limit. The finish's enemyCount matters
    // only when enemies defend it.
    foes += archers + (level.finish.defenders == Defenders::Enemies ? level.finish.enemyCount : 0);
    // Multiplying after all the additions gives the largest result whatever the real order: 10
    // members with +5 and x2 make 30 this way, against 25 if the x2 came first.
    crowd *= multiplier;

    if (crowd > limits::kMostCrowdMembers)
        report.error("/doors", "can grow the crowd to " + formatNumber(crowd, 6) + ", more than " +
                                   formatNumber(limits::kMostCrowdMembers) + " (a start of " +
                                   std::to_string(economy::kHighestCrowdLevel) +
                                   ", every + door and recruit, then every door's largest x)");
    if (doors > kMaxDoors)
        report.error("/doors",
                     "hold " + std::to_string(doors) + " doors, more than " + std::to_string(kMaxDoors));
    if (archers > kMaxArchers)
        report.error("/stones", "hold " + std::to_string(archers) + " archers, more than " +
                                    std::to_string(kMaxArchers));
    if (foes > kMaxFoes)
        report.error("", "has " + std::to_string(foes) + " enemies and archers, more than " +
                             std::to_string(kMaxFoes));
    if (places > kMaxTotalPlaces)
        report.error("", "has " + std::to_string(places) + " places on its platforms, more than " +
                             std::to_string(kMaxTotalPlaces));
}

}  // namespace sl::levelfile
