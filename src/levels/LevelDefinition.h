// One level as its file describes it: plain data, already checked, that the level builder turns
// into a scene. Every default here is the one docs/levels.md promises level authors.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace sl {

// One key of an authored curve: progress t (0..1) to value.
struct CurveKeyDefinition {
    float t = 0;
    float value = 0;
};

// The crowd's jump ease: a named ease, or authored keys from (0, 0) to (1, 1) that replace it.
struct CurveDefinition {
    std::string ease = "linear";
    std::vector<CurveKeyDefinition> keys;  // empty: use `ease`

    bool isAuthored() const { return !keys.empty(); }
};

struct CrowdDefinition {
    float mouseSpeed = 1.6f;  // world units the aim moves per 100 pixels of drag
    float jumpRadius = 9;     // farthest the aim reaches from the crowd, world units
    float interval = 0.6f;    // seconds between two members leaving, before the per-jump reduction
    CurveDefinition curve;
};

// Where characters stand on a platform: `count` places laid out by the builder on the top surface,
// or, when `offsets` is not empty, exactly those offsets from the platform's `at` (count matches).
struct PlacesDefinition {
    int count = 0;
    std::vector<glm::vec3> offsets;

    bool isExplicit() const { return !offsets.empty(); }
};

// What waits on a stone's first places. A stone holds one kind at most.
enum class Occupant { None, Enemies, Archers, Recruits };

struct StoneDefinition {
    glm::vec3 at{0.0f};  // centre of the top surface
    float radius = 2;
    PlacesDefinition places{10, {}};
    Occupant occupant = Occupant::None;
    int occupantCount = 0;  // 0 exactly when occupant is None
    float findRadius = 6;   // archers only: how near a crowd member must be to the stone to be shot at
};

// The four door operations, numbered as the doors number them; Divide keeps the quotient plus the
// remainder of the crowd.
enum class DoorOp { Add = 0, Subtract = 1, Multiply = 2, Divide = 3 };

struct DoorDefinition {
    glm::vec3 at{0.0f};  // centre of the door
    DoorOp op = DoorOp::Add;
    int value = 1;
    glm::vec2 size{2.4f, 2.4f};  // width, height
    // A moving door slides between world x = -travel and +travel, pausing at each end; `right`
    // makes it head for -travel first. The ends are absolute, whatever x the door starts at.
    bool moving = false;
    bool right = false;
    float travel = 3;
    float slideTime = 2;  // seconds for one slide
    float pause = 0.5f;   // seconds of rest before each slide
};

// One entry of the level's door list: a lone door, or a group in which only the first door that
// the crowd flies through acts and the others lock.
struct DoorEntryDefinition {
    bool isGroup = false;
    std::vector<DoorDefinition> doors;  // exactly one for a lone door
};

enum class ObstacleKind {
    Lift,   // rises and falls between two heights
    Swing,  // swings about its forward axis between a rest angle and 0, snapping down elastically
};

struct ObstacleDefinition {
    ObstacleKind kind = ObstacleKind::Lift;
    glm::vec3 at{0.0f};  // centre of the obstacle
    float pause = 1;     // seconds of rest before each move
    // Lift: world heights of its two ends and the seconds one move takes.
    float low = 0.7f;
    float high = 2.8f;
    float moveTime = 2;
    // Swing: rest angle in degrees, seconds for the strike down to 0 and for the way back.
    float angle = 90;
    float strikeTime = 1.5f;
    float returnTime = 3;
};

enum class Defenders { Boss, Enemies };

struct FinishDefinition {
    glm::vec3 at{0.0f};
    float radius = 5;
    PlacesDefinition places{80, {}};
    Defenders defenders = Defenders::Boss;
    int bossHp = 0;      // Boss only, at least 1
    int enemyCount = 0;  // Enemies only, at least 1
    // The three-star mark: survivors of the best known run (the built-in player's from a starting
    // crowd of one); 0 when not given.
    int best = 0;
};

struct LevelDefinition {
    std::string source;  // the file name errors are reported under
    std::string name;
    // One of themes::kThemeNames. Empty while a file that names none is read on its own; the
    // levels folder, read whole, gives such a level the look of its number in the play order.
    std::string theme;
    CrowdDefinition crowd;
    std::vector<StoneDefinition> stones;  // at least one; the crowd starts on the first
    std::vector<DoorEntryDefinition> doors;
    std::vector<ObstacleDefinition> obstacles;
    FinishDefinition finish;
};

// The ease names a level may use, in the order the docs list them.
std::span<const std::string_view> easeNames();
bool isEaseName(std::string_view name);

// "+", "-", "x" or "/": the level file's spelling of an operation.
std::string_view doorOpSign(DoorOp op);
// "enemies", "archers", "recruits" (the stone's field name), or "none".
std::string_view occupantName(Occupant occupant);
// "lift" or "swing".
std::string_view obstacleKindName(ObstacleKind kind);

}  // namespace sl
