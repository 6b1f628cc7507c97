#include "levels/LevelGenerator.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Random.h"
#include "rules/Themes.h"

namespace sl {
namespace {

// The layout follows the campaign's own measures (docs/levels.md, "Designing a level"): stones 7
// apart on the middle line, forks 4 to either side, doors half-way across a jump at the height the
// jump passes, the finish 8.8 past the last stone (its square aim zone clears a stone of radius
// 3.1 and a gap of 0.6, and its centre stays within the jump radius of 9).
constexpr float kStep = 7;
constexpr float kForkSide = 4;
constexpr float kDoorHeight = 1.5f;
constexpr float kSwingHeight = 2;
constexpr float kToFinish = 8.8f;
constexpr float kFinishRadius = 5;
// The level check bounds the crowd a level could ever grow (a start of 19, every + and recruit,
// times every door's best x) at 1000; made levels keep below this so the check never refuses one.
constexpr int kMostGrowth = 950;
constexpr int kLargestStart = 19;
// The crowd a made level's best route grows to stays about this size: a level is planned ahead
// many times before it is offered, and its cost grows with the crowd.
constexpr float kCrowdCeiling = 30;

class Composer {
  public:
    Composer(std::uint64_t seed, int levelNumber, int askedFor)
        : random_(seed ^ (0x9E3779B97F4A7C15ull * static_cast<std::uint64_t>(levelNumber))),
          hardness_(std::max(1, levelNumber - (kFirstMadeLevelNumber - 1))),
          askedFor_(askedFor) {}

    LevelDefinition compose(int levelNumber) {
        level_.name = "Endless" + std::to_string(levelNumber);
        level_.source = level_.name + ".json";
        stone(0, 0, 12, 2.2f);
        // The guard: two enemies fewer than the crowd asked for, so that crowd arrives with two
        // members, which the first door then builds up. One fewer would leave a fight of one
        // member's margin, which the planner's replay and the attempt in play can decide
        // differently; a whole session's built-in player lost such a guard every time. A big
        // fight costs more than its count (fifteen members against twelve enemies keep one), so
        // past the campaign's seven the guard grows by one for every two members more.
        z_ += kStep;
        const int guard = guardFor(askedFor_);
        if (guard > 0)
            stone(0, z_, 30, 2.4f, Occupant::Enemies, guard);
        else
            stone(0, z_, 30, 2.4f);
        crowd_ = 2;
        add(random_.range(5, 8) + hardness_ / 20);
        middleStone();
        const int segments = 3 + std::min(2, hardness_ / 40) + random_.range(0, 1);
        for (int i = 0; i < segments; ++i) segment();
        toFinish();
        return std::move(level_);
    }

  private:
    Random random_;
    int hardness_;  // 1 for the first made level, rising by one a level
    int askedFor_;
    LevelDefinition level_;
    float z_ = 0;                 // the middle stone the crowd stands on
    float crowd_ = 1;             // what the best route leaves on it
    int growth_ = kLargestStart;  // the check's sum: the largest start plus every + and recruit
    int multiplier_ = 1;          // the check's product of every door's best x

    bool chance(float p) { return random_.value() < p; }
    // How likely a jump is to be guarded by something that moves: more so as the levels climb.
    float moverChance() const { return std::min(0.6f, 0.2f + hardness_ / 150.0f); }
    bool canAdd(int value) const { return (growth_ + value) * multiplier_ <= kMostGrowth; }
    // As much of `value` as the check's bound leaves room for, and at least 1.
    int addable(int value) const { return std::clamp(kMostGrowth / multiplier_ - growth_, 1, value); }
    bool canMultiply(int value) const { return growth_ * multiplier_ * value <= kMostGrowth; }

    static int guardFor(int crowd) { return std::max(0, crowd - 2 - std::max(0, (crowd - 7) / 2)); }

    static int placesFor(float crowd) {
        return std::clamp(static_cast<int>(std::ceil(crowd * 1.3f)) + 6, 12, 120);
    }
    static float radiusFor(int places) { return places <= 30 ? 2.4f : places <= 60 ? 2.8f : 3.1f; }

    void stone(float x, float z, int places, float radius, Occupant occupant = Occupant::None,
               int count = 0) {
        StoneDefinition s;
        s.at = {x, 0, z};
        s.places = {places, {}};
        s.radius = radius;
        s.occupant = occupant;
        s.occupantCount = count;
        level_.stones.push_back(s);
    }
    // A stone of the middle line one step on, with room for the crowd and `occupants` more.
    void middleStone(Occupant occupant = Occupant::None, int occupants = 0, float arriving = 0) {
        z_ += kStep;
        const int places = std::min(120, placesFor(std::max(crowd_, arriving)) + occupants);
        stone(0, z_, places, radiusFor(places), occupant, occupants);
    }

    DoorDefinition door(float x, float z, DoorOp op, int value) {
        DoorDefinition d;
        d.at = {x, kDoorHeight, z};
        d.op = op;
        d.value = value;
        if (op == DoorOp::Add) growth_ += value;
        return d;
    }
    void lone(DoorDefinition d) { level_.doors.push_back({false, {d}}); }
    // A lone + door half-way along the next jump.
    void add(int value) {
        lone(door(0, z_ + kStep / 2, DoorOp::Add, value));
        crowd_ += static_cast<float>(value);
    }

    void obstacle(ObstacleKind kind, float z) {
        ObstacleDefinition o;
        o.kind = kind;
        o.at = {0, kind == ObstacleKind::Lift ? kDoorHeight : kSwingHeight, z};
        // Later levels move faster: less time to wait for the gap.
        if (kind == ObstacleKind::Lift && hardness_ > 30 && chance(0.5f)) o.moveTime = 1.5f;
        if (kind == ObstacleKind::Swing && hardness_ > 30 && chance(0.5f)) o.returnTime = 2.5f;
        level_.obstacles.push_back(o);
    }

    void segment() {
        // Too big a crowd is met by foes, too small by recruits, so the crowd stays in a band
        // that the checks, the places and the planning all hold.
        if (crowd_ > kCrowdCeiling) return foes();
        if (crowd_ < 6) return chance(0.5f) ? recruits() : doorJump(true);
        // Movers come up more often as the levels climb: from one stretch in nine to one in three.
        const float moverWeight = std::min(4.5f, 1 + hardness_ / 30.0f);
        const float pick = random_.value() * (8.5f + moverWeight);
        if (pick < 3.5f) return fork();
        if (pick < 5.5f) return doorJump(false);
        if (pick < 7.5f) return foes();
        if (pick < 8.5f) return recruits();
        return mover();
    }

    // A choice of two stones, one door to each in a group: one side is the better, and from the
    // fourth made level on the worse one is often a trap that looks better.
    void fork() {
        const float c = crowd_;
        const bool goodOnLeft = chance(0.5f);
        const float goodX = goodOnLeft ? -kForkSide : kForkSide;
        DoorDefinition good, bad;
        float goodCrowd = c, badCrowd = c;
        int badEnemies = 0;
        const int kind = random_.range(0, hardness_ < 4 ? 1 : 3);
        const float doorZ = z_ + kStep / 2;
        if (kind == 2 && canMultiply(3) && c <= 30) {
            // Look beyond the door: x3 leads onto more enemies than the x2 beside it is worth.
            good = door(goodX / 2, doorZ, DoorOp::Multiply, 2);
            bad = door(-goodX / 2, doorZ, DoorOp::Multiply, 3);
            multiplier_ *= 3;
            badEnemies = static_cast<int>(std::ceil(c * 1.6f)) + 2;
            goodCrowd = 2 * c;
            badCrowd = 3 * c;
        } else if (kind == 3 && c >= 8) {
            const int value = addable(random_.range(3, 8));
            good = door(goodX / 2, doorZ, DoorOp::Add, value);
            bad = door(-goodX / 2, doorZ, DoorOp::Divide, 2);
            goodCrowd = c + static_cast<float>(value);
            badCrowd = c / 2;
        } else if (kind == 1 && canMultiply(2) && c <= 25) {
            // Both sides help; the player weighs which helps more.
            // The + door's room is what the x2 beside it leaves.
            const int want = random_.range(2, std::max(2, static_cast<int>(c) - 1));
            const int value = std::clamp(kMostGrowth / (multiplier_ * 2) - growth_, 1, want);
            const bool doubleIsBetter = 2 * c > c + static_cast<float>(value);
            DoorDefinition twice = door(0, doorZ, DoorOp::Multiply, 2);
            DoorDefinition plus = door(0, doorZ, DoorOp::Add, value);
            multiplier_ *= 2;
            good = doubleIsBetter ? twice : plus;
            bad = doubleIsBetter ? plus : twice;
            good.at.x = goodX / 2;
            bad.at.x = -goodX / 2;
            goodCrowd = std::max(2 * c, c + static_cast<float>(value));
            badCrowd = std::min(2 * c, c + static_cast<float>(value));
        } else {
            const int plus = addable(random_.range(3, 6) + hardness_ / 20);
            const int minus =
                std::max(2, random_.range(static_cast<int>(c / 3), static_cast<int>(c / 2) + 1));
            good = door(goodX / 2, doorZ, DoorOp::Add, plus);
            bad = door(-goodX / 2, doorZ, DoorOp::Subtract, minus);
            goodCrowd = c + static_cast<float>(plus);
            badCrowd = std::max(1.0f, c - static_cast<float>(minus));
        }
        // Which side the file lists first says nothing of which is better.
        DoorEntryDefinition group{true, {}};
        if (chance(0.5f))
            group.doors = {good, bad};
        else
            group.doors = {bad, good};
        level_.doors.push_back(group);
        const int goodPlaces = placesFor(goodCrowd);
        stone(goodX, z_ + kStep, goodPlaces, radiusFor(goodPlaces));
        const int badPlaces = std::min(120, placesFor(badCrowd) + badEnemies);
        stone(-goodX, z_ + kStep, badPlaces, radiusFor(badPlaces),
              badEnemies ? Occupant::Enemies : Occupant::None, badEnemies);
        crowd_ = goodCrowd;
        z_ += kStep;
        // Both sides come back to the middle; late on, a swing whose bar covers both lines waits.
        if (hardness_ > 10 && chance(moverChance() / 2)) obstacle(ObstacleKind::Swing, z_ + kStep / 2);
        middleStone();
    }

    // One door on the middle line: door arithmetic, and from the fifth made level on, sliding
    // doors to catch or to dodge.
    void doorJump(bool mustHelp) {
        const float c = crowd_;
        const float doorZ = z_ + kStep / 2;
        const int pick = random_.range(0, hardness_ < 5 ? 1 : 3);
        const float before = crowd_;
        if (pick == 1 && canMultiply(2) && c <= 20) {
            lone(door(0, doorZ, DoorOp::Multiply, 2));
            multiplier_ *= 2;
            crowd_ = 2 * c;
        } else if (pick == 2 && canMultiply(2) && c <= 20) {
            DoorDefinition d = door(0, doorZ, DoorOp::Multiply, 2);
            d.moving = true;
            d.right = chance(0.5f);
            lone(d);
            multiplier_ *= 2;
            crowd_ = 2 * c;
        } else if (pick == 3 && !mustHelp && c >= 8) {
            DoorDefinition d =
                door(0, doorZ, DoorOp::Subtract, random_.range(static_cast<int>(c / 2), static_cast<int>(c)));
            d.moving = true;
            d.right = chance(0.5f);
            if (hardness_ > 40) d.slideTime = 1.5f;
            lone(d);
        } else {
            const int value = random_.range(4, 8) + hardness_ / 15;
            if (canAdd(value)) {
                lone(door(0, doorZ, DoorOp::Add, value));
                crowd_ += static_cast<float>(value);
            }
        }
        middleStone(Occupant::None, 0, std::max(before, crowd_));
    }

    // Enemies or archers on the next middle stone: each costs a member, a big fight a little more.
    void foes() {
        const float c = crowd_;
        if (chance(0.6f)) {
            const float share = std::min(0.6f, 0.3f + hardness_ * 0.004f) + random_.value() * 0.1f;
            const int enemies = std::clamp(static_cast<int>(std::lround(c * share)), 1, 100);
            crowd_ = std::max(3.0f, c - static_cast<float>(enemies) * 1.2f - 1);
            middleStone(Occupant::Enemies, enemies, c);
        } else {
            const int archers = random_.range(2, std::min(8, 3 + hardness_ / 15));
            crowd_ = std::max(3.0f, c - static_cast<float>(archers) * 1.4f - 1);
            middleStone(Occupant::Archers, archers, c);
        }
    }

    void recruits() {
        const int count = random_.range(3, std::min(12, 6 + hardness_ / 25));
        if (!canAdd(count)) return doorJump(false);
        growth_ += count;
        crowd_ += static_cast<float>(count) * 0.8f;
        middleStone(Occupant::Recruits, count);
    }

    // A lift or a swing across the next jump: the crowd must wait for the gap.
    void mover() {
        obstacle(chance(0.5f) ? ObstacleKind::Lift : ObstacleKind::Swing, z_ + kStep / 2);
        middleStone();
    }

    void toFinish() {
        // The last stone stays small enough for the finish's aim zone to clear it.
        level_.stones.back().radius = std::min(level_.stones.back().radius, 3.1f);
        const float finishZ = z_ + kToFinish;
        // The crowd lands on the finish's near half, so the jump's middle lies short of half-way.
        const float doorZ = (z_ + finishZ - 0.45f * kFinishRadius) / 2;
        if (crowd_ <= 20 && canMultiply(2) && chance(0.5f)) {
            DoorDefinition d = door(0, doorZ, DoorOp::Multiply, 2);
            d.moving = hardness_ > 8 && chance(moverChance());
            d.right = chance(0.5f);
            lone(d);
            multiplier_ *= 2;
            crowd_ *= 2;
        }
        FinishDefinition& f = level_.finish;
        f.at = {0, 0, finishZ};
        f.radius = kFinishRadius;
        f.places = {std::clamp(static_cast<int>(std::ceil(crowd_ * 1.5f)) + 20, 80, 500), {}};
        const float share = std::min(0.75f, 0.45f + hardness_ * 0.004f);
        if (chance(0.6f)) {
            f.defenders = Defenders::Boss;
            f.bossHp = std::max(2, static_cast<int>(std::lround(crowd_ * share)));
        } else {
            f.defenders = Defenders::Enemies;
            f.enemyCount = std::max(1, static_cast<int>(std::lround(crowd_ * share)) - 4);
        }
    }
};

}  // namespace

int crowdAskedForLevel(int levelNumber) {
    return std::clamp(7 + (levelNumber - kFirstMadeLevelNumber) / 10, 1, kLargestStart);
}

GeneratedLevel generateLevel(std::uint64_t seed, int levelNumber, int largestCrowd) {
    GeneratedLevel out;
    out.crowdAskedFor = std::clamp(std::min(crowdAskedForLevel(levelNumber), largestCrowd), 1, kLargestStart);
    out.level = Composer(seed, levelNumber, out.crowdAskedFor).compose(levelNumber);
    out.level.theme = themes::themeForLevelNumber(levelNumber);
    return out;
}

}  // namespace sl
