// Level files as the loader reads them: what a good file gives, and the message for each fault.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "levels/LevelLoader.h"
#include "platform/tween/Ease.h"

using namespace sl;

namespace {

// Gives the lines of the LevelError, or an empty list when the text loads. Cases that must pass
// therefore expect {}. Any other exception is not caught and fails the test that called.
std::vector<std::string> errorsOf(const std::string& text) {
    try {
        parseLevel(text, "t.json");
    } catch (const LevelError& e) {
        return e.lines();
    }
    return {};
}

// Together these make the smallest level that passes: the finish at z 8 is within the default
// jumpRadius of 9, and its square zone of half width 5 begins at z 3, farther from the stone than
// its radius 2 plus the gap 0.6. Changing either shifts the ground under the cases that use them.
const std::string kStone = R"({"at": [0, 0, 0]})";
const std::string kBoss = R"({"at": [0, 0, 8], "boss": {"hp": 1}})";

// A level around the parts a case is about; `more` adds further top-level fields.
std::string level(const std::string& stones = kStone, const std::string& finish = kBoss,
                  const std::string& more = "") {
    // Stones are given without the list's brackets, the finish as a whole object. `more` has to
    // begin with its own comma, because it follows the finish directly.
    return R"({"name": "T", "stones": [)" + stones + R"(], "finish": )" + finish + more + "}";
}

// Takes the entries without the list's brackets; several are separated by commas in the argument.
// The stone and finish are the valid ones, so whatever is reported comes from the doors.
std::string withDoors(const std::string& doors) {
    return level(kStone, kBoss, R"(, "doors": [)" + doors + "]");
}
std::string withObstacle(const std::string& obstacle) {
    return level(kStone, kBoss, R"(, "obstacles": [)" + obstacle + "]");
}
// Unlike the door and obstacle helpers, this one expects the complete object with its braces.
std::string withCrowd(const std::string& crowd) {
    return level(kStone, kBoss, R"(, "crowd": )" + crowd);
}

}  // namespace

// The values asserted for fields with a known default differ from that default (mouseSpeed 2
// against 1.6, travel 4 against 3, finish radius 4 against 5), so a field that was read but
// dropped would show.
TEST(LevelLoader, ReadsEveryField) {
    // The text has to pass the loader's checks as well as its parsing, so the platforms follow
    // each other about 7 apart, inside jumpRadius 10. The signs ÷ and × stand here in place of /
    // and x. The doors of the group touch, 2.4 apart and 2.4 wide, which is accepted with one of
    // them moving.
    const LevelDefinition parsed = parseLevel(R"({
      "name": "Everything",
      "theme": "glacier",
      "crowd": { "mouseSpeed": 2, "jumpRadius": 10, "interval": 0.5, "curve": [[0, 0], [0.5, 0.8], [1, 1]] },
      "stones": [
        { "at": [0, 0, 0], "radius": 2.2, "places": [[0, 0, 0], [1, 0, 1]] },
        { "at": [1.5, 0, 7], "places": 10, "enemies": 3 },
        { "at": [-1, 0, 14], "archers": 2, "findRadius": 4 },
        { "at": [0, 0, 21], "recruits": 4 }
      ],
      "doors": [
        { "at": [0, 1.5, 3.5], "op": "÷", "value": 2, "size": [3, 2] },
        { "group": [ { "at": [-1.2, 1.5, 10.5], "op": "×", "value": 2, "moving": true, "right": true,
                       "travel": 4, "slideTime": 1.5, "pause": 0.25 },
                     { "at": [1.2, 1.5, 10.5], "op": "-", "value": 3 } ] }
      ],
      "obstacles": [ { "kind": "lift", "at": [0, 1.5, 17.5], "low": 0.5, "high": 3, "moveTime": 1 },
                     { "kind": "swing", "at": [0, 1, 24.5], "angle": 45, "pause": 2 } ],
      "finish": { "at": [0, 0, 28], "radius": 4, "places": 60, "enemies": 12 }
    })",
                                              "t.json");
    // The second argument of parseLevel is kept as the source; it is the same text that opens each
    // error line.
    EXPECT_EQ(parsed.source, "t.json");
    EXPECT_EQ(parsed.name, "Everything");
    EXPECT_EQ(parsed.theme, "glacier");
    // Fractions such as 0.8 have no exact float, so numbers are compared with the few-ulp
    // tolerance of EXPECT_FLOAT_EQ. Counts and enums are compared exactly.
    EXPECT_FLOAT_EQ(parsed.crowd.mouseSpeed, 2);
    EXPECT_FLOAT_EQ(parsed.crowd.jumpRadius, 10);
    EXPECT_FLOAT_EQ(parsed.crowd.interval, 0.5f);
    // A curve given as a list of keys counts as authored; one left to the default ease does not,
    // as the next test shows.
    ASSERT_TRUE(parsed.crowd.curve.isAuthored());
    // Asserted, not expected, because the checks that follow index into the keys and would read
    // past the end of a shorter list. The sizes of stones, doors and obstacles are asserted for
    // the same reason.
    ASSERT_EQ(parsed.crowd.curve.keys.size(), 3u);
    EXPECT_FLOAT_EQ(parsed.crowd.curve.keys[1].t, 0.5f);
    EXPECT_FLOAT_EQ(parsed.crowd.curve.keys[1].value, 0.8f);

    ASSERT_EQ(parsed.stones.size(), 4u);
    const StoneDefinition& first = parsed.stones[0];
    EXPECT_FLOAT_EQ(first.radius, 2.2f);
    ASSERT_TRUE(first.places.isExplicit());
    // Nobody wrote this count: it comes from the two offsets listed. With a plain number for
    // "places" the count is given and there are no explicit offsets.
    EXPECT_EQ(first.places.count, 2);
    EXPECT_EQ(first.places.offsets[1], glm::vec3(1, 0, 1));
    // No occupant field at all gives None, while each of the other three stones names one kind,
    // and the number beside the name becomes occupantCount.
    EXPECT_EQ(first.occupant, Occupant::None);
    EXPECT_EQ(parsed.stones[1].at, glm::vec3(1.5f, 0, 7));
    EXPECT_EQ(parsed.stones[1].occupant, Occupant::Enemies);
    EXPECT_EQ(parsed.stones[1].occupantCount, 3);
    EXPECT_EQ(parsed.stones[2].occupant, Occupant::Archers);
    EXPECT_FLOAT_EQ(parsed.stones[2].findRadius, 4);
    EXPECT_EQ(parsed.stones[3].occupant, Occupant::Recruits);
    EXPECT_EQ(parsed.stones[3].occupantCount, 4);

    ASSERT_EQ(parsed.doors.size(), 2u);
    // A door written on its own is still held in an entry with a list of one, so code walking the
    // doors can treat single doors and groups alike; isGroup keeps the difference.
    EXPECT_FALSE(parsed.doors[0].isGroup);
    const DoorDefinition& lone = parsed.doors[0].doors.at(0);
    EXPECT_EQ(lone.op, DoorOp::Divide);
    EXPECT_EQ(lone.value, 2);
    EXPECT_EQ(lone.size, glm::vec2(3, 2));
    ASSERT_TRUE(parsed.doors[1].isGroup);
    ASSERT_EQ(parsed.doors[1].doors.size(), 2u);
    const DoorDefinition& mover = parsed.doors[1].doors[0];
    EXPECT_EQ(mover.op, DoorOp::Multiply);
    EXPECT_TRUE(mover.moving);
    EXPECT_TRUE(mover.right);
    EXPECT_FLOAT_EQ(mover.travel, 4);
    EXPECT_FLOAT_EQ(mover.slideTime, 1.5f);
    EXPECT_FLOAT_EQ(mover.pause, 0.25f);
    EXPECT_EQ(parsed.doors[1].doors[1].op, DoorOp::Subtract);

    ASSERT_EQ(parsed.obstacles.size(), 2u);
    EXPECT_EQ(parsed.obstacles[0].kind, ObstacleKind::Lift);
    EXPECT_FLOAT_EQ(parsed.obstacles[0].low, 0.5f);
    EXPECT_FLOAT_EQ(parsed.obstacles[0].high, 3);
    EXPECT_FLOAT_EQ(parsed.obstacles[0].moveTime, 1);
    // Both kinds of obstacle share one type. `kind` decides which fields mean something: low, high
    // and moveTime for the lift, angle for the swing, and pause for either.
    EXPECT_EQ(parsed.obstacles[1].kind, ObstacleKind::Swing);
    EXPECT_FLOAT_EQ(parsed.obstacles[1].angle, 45);
    EXPECT_FLOAT_EQ(parsed.obstacles[1].pause, 2);

    EXPECT_EQ(parsed.finish.at, glm::vec3(0, 0, 28));
    EXPECT_FLOAT_EQ(parsed.finish.radius, 4);
    EXPECT_EQ(parsed.finish.places.count, 60);
    // The finish is held either by a crowd or by a boss; `defenders` says which, and so whether
    // enemyCount or bossHp applies.
    EXPECT_EQ(parsed.finish.defenders, Defenders::Enemies);
    EXPECT_EQ(parsed.finish.enemyCount, 12);
}

// Each part is written with as little as the loader accepts, so the remaining values can come from
// nowhere but the defaults. A changed default alters every level that leaves the field out, which
// is why they are pinned here.
TEST(LevelLoader, OmittedFieldsTakeTheDocumentedDefaults) {
    const LevelDefinition parsed =
        parseLevel(withDoors(R"({"at": [0, 1.5, 2], "op": "+", "value": 1})"), "t.json");
    EXPECT_FLOAT_EQ(parsed.crowd.mouseSpeed, 1.6f);
    EXPECT_FLOAT_EQ(parsed.crowd.jumpRadius, 9);
    EXPECT_FLOAT_EQ(parsed.crowd.interval, 0.6f);
    EXPECT_EQ(parsed.crowd.curve.ease, "linear");
    // The default curve is an ease name with no keys, so the name has to be looked up by whoever
    // uses it.
    EXPECT_FALSE(parsed.crowd.curve.isAuthored());

    const StoneDefinition& stone = parsed.stones.at(0);
    EXPECT_FLOAT_EQ(stone.radius, 2);
    EXPECT_EQ(stone.places.count, 10);
    // Ten places by count alone: no offsets are stored for them.
    EXPECT_FALSE(stone.places.isExplicit());
    EXPECT_EQ(stone.occupant, Occupant::None);

    const DoorDefinition& door = parsed.doors.at(0).doors.at(0);
    EXPECT_EQ(door.size, glm::vec2(2.4f, 2.4f));
    EXPECT_FALSE(door.moving);
    EXPECT_FALSE(door.right);
    // These have values although the door stands still. Writing them in the file for such a door
    // is refused, so here they are plain defaults and `moving` must be asked first.
    EXPECT_FLOAT_EQ(door.travel, 3);
    EXPECT_FLOAT_EQ(door.slideTime, 2);
    EXPECT_FLOAT_EQ(door.pause, 0.5f);

    // Copied by value on purpose of lifetime: at(0) refers into the level parseLevel returns, a
    // temporary that is gone after this statement, so a reference would dangle.
    const ObstacleDefinition lift =
        parseLevel(withObstacle(R"({"kind": "lift", "at": [0, 1, 2]})"), "t.json").obstacles.at(0);
    EXPECT_FLOAT_EQ(lift.pause, 1);
    EXPECT_FLOAT_EQ(lift.low, 0.7f);
    EXPECT_FLOAT_EQ(lift.high, 2.8f);
    EXPECT_FLOAT_EQ(lift.moveTime, 2);
    const ObstacleDefinition swing =
        parseLevel(withObstacle(R"({"kind": "swing", "at": [0, 1, 2]})"), "t.json").obstacles.at(0);
    EXPECT_FLOAT_EQ(swing.angle, 90);
    EXPECT_FLOAT_EQ(swing.strikeTime, 1.5f);
    // The swing goes back in twice the time of its strike, 3 s against 1.5 s; the two are separate
    // fields and neither is derived from the other here.
    EXPECT_FLOAT_EQ(swing.returnTime, 3);

    EXPECT_FLOAT_EQ(parsed.finish.radius, 5);
    EXPECT_EQ(parsed.finish.places.count, 80);
    EXPECT_EQ(parsed.finish.defenders, Defenders::Boss);
    // Not a default: the hit points come from kBoss, since a boss without "hp" is refused.
    EXPECT_EQ(parsed.finish.bossHp, 1);
}

// The builder hands the name to the tween engine, which must know every name a level may use.
TEST(LevelLoader, EaseNamesAreTheTweenEnginesEases) {
    // The sizes must agree before the loop, which uses one index for both lists. Names are
    // compared position by position, so an ease added to the engine has to go into the loader's
    // list at the same place, not merely somewhere in it.
    ASSERT_EQ(easeNames().size(), sl::kEaseKinds.size());
    for (std::size_t i = 0; i < easeNames().size(); ++i)
        EXPECT_EQ(easeNames()[i], sl::easeName(sl::kEaseKinds[i]));
}

// A table of whole level files with the exact lines each must give. Near misses stand beside the
// faults: a limit is tested from the passing side too, for instance a finish exactly 9 away with
// jumpRadius 9. Text that is not JSON gives one line with a position, as there are no fields to go
// through; otherwise the faults of one file are gathered and reported together.
TEST(LevelLoader, EveryFaultIsReportedWithFileAndField) {
    struct Case {
        const char* about;
        // The complete file text, mostly built with the helpers above so that a case shows just
        // the part it is about.
        std::string text;
        // All the lines, in order; empty means the file must load. The order is the loader's, not
        // the text's: name, crowd, stones, doors, obstacles, finish. In "lists that are not" the
        // crowd is written last and still reported before the stones.
        std::vector<std::string> lines;
    };
    // Reach and overlap are measured in x and z. The stone at [0, 5, 4.6] passes exactly at 2 + 2
    // + 0.6, and the finish at z 13 is 8.4 from it on the ground, although 9.77 with the height.
    // In the zigzag, jumps of 7.6, 8.6 and 8.2 lead by way of the stone listed last, so list order
    // does not matter. The finish's zone is a square: its corner at (5, 3) is 1.5 from the stone
    // at (6.5, 1.5) both ways, which makes 2.121.
    const std::vector<Case> cases = {
        // Not JSON: a position instead of a field.
        {"empty file",
         "",
         {"t.json: line 1, column 1: syntax error while parsing value - unexpected end of input; "
          "expected '[', '{', or a literal"}},
        {"trailing comma",
         "{\"name\": \"T\",\n}",
         {"t.json: line 2, column 1: syntax error while parsing object key - unexpected '}'; expected string "
          "literal"}},
        {"number beyond double",
         R"({"name": 1e999})",
         {"t.json: line 1, column 14: number overflow parsing '1e999'"}},
        {"not an object", "[1, 2]", {"t.json: must hold one JSON object"}},

        // Shape: every fault of a file in one go.
        {"nothing given",
         "{}",
         {"t.json: /name: is missing", "t.json: /stones: is missing", "t.json: /finish: is missing"}},
        {"misspelt fields",
         level(R"({"at": [0, 0, 0], "radious": 2})", R"({"at": [0, 0, 8], "bos": {"hp": 1}})"),
         {"t.json: /stones/0/radious: unknown field", "t.json: /finish/bos: unknown field",
          "t.json: /finish: needs a boss or enemies"}},
        {"key given twice",
         level(R"({"at": [0, 0, 0], "places": 4, "places": 5})"),
         {"t.json: /stones/0/places: given more than once"}},
        {"wrong types",
         R"({"name": 5, "crowd": {"jumpRadius": "9"}, "stones": [{"at": [0, 0], "places": "many",
                           "recruits": true}], "finish": {"at": [0, 0, 8], "enemies": 2.5}})",
         {"t.json: /name: must be a string", "t.json: /crowd/jumpRadius: must be a number",
          "t.json: /stones/0/at: must be [x, y, z]",
          "t.json: /stones/0/places: must be a count or a list of [x, y, z] offsets",
          "t.json: /stones/0/recruits: must be a whole number",
          "t.json: /finish/enemies: must be a whole number"}},
        {"lists that are not",
         R"({"name": "T", "stones": {}, "doors": 1, "obstacles": "x", "finish": [], "crowd": []})",
         {"t.json: /crowd: must be an object", "t.json: /stones: must be a list",
          "t.json: /doors: must be a list", "t.json: /obstacles: must be a list",
          "t.json: /finish: must be an object"}},
        {"finish missing: said once, no overlap with a finish at the origin, stones still checked",
         R"({"name": "T", "stones": [{"at": [0, 0, 0]}, {"at": [0, 0, 1]}]})",
         {"t.json: /finish: is missing",
          "t.json: /stones/1: overlaps /stones/0: the centres are 1 apart, less than the radii 2 + 2 and a "
          "gap of 0.6"}},
        {"no stones",
         level(""),
         {"t.json: /stones: must list at least 1 stone: the crowd starts on the first"}},
        {"themes the game does not know",
         level(kStone, kBoss, R"(, "theme": "Lagoon")"),
         {"t.json: /theme: \"Lagoon\" is not a theme (lagoon, marsh, glacier, desert, volcano, night)"}},
        {"theme not a name",
         level(kStone, kBoss, R"(, "theme": 3)"),
         {"t.json: /theme: must be a theme name"}},
        {"empty name",
         R"({"name": "", "stones": [{"at": [0, 0, 0]}], "finish": {"at": [0, 0, 8], "enemies": 1}})",
         {"t.json: /name: must not be empty"}},

        // Values out of range.
        {"radius, places, coordinates",
         level(R"({"at": [0, 0, 20000], "radius": 0, "places": 0})"),
         {"t.json: /stones/0/at/2: must be at most 10000", "t.json: /stones/0/radius: must be at least 0.25",
          "t.json: /stones/0/places: must be at least 1"}},
        {"too many places",
         level(R"({"at": [0, 0, 0], "places": 501})"),
         {"t.json: /stones/0/places: must be at most 500"}},
        {"crowd settings",
         withCrowd(R"({"mouseSpeed": 0, "jumpRadius": 0, "interval": -0.1})"),
         {"t.json: /crowd/mouseSpeed: must be at least 0.05",
          "t.json: /crowd/jumpRadius: must be at least 0.5", "t.json: /crowd/interval: must be at least 0"}},
        {"sizes and times near 0",
         level(R"({"at": [0, 0, 0], "radius": 1e-300})",
               R"({"at": [0, 0, 8], "radius": 0.2, "boss": {"hp": 1}})",
               R"(, "doors": [{"at": [0, 1, 3], "op": "+", "value": 1, "size": [1e-300, 0.1], "moving": true,
                              "travel": 0.01, "slideTime": 1e-9}],
                  "obstacles": [{"kind": "swing", "at": [0, 1, 5], "strikeTime": 0.01}],
                  "crowd": {"mouseSpeed": 0.01, "curve": [[0, 0], [0.5, 0.5], [0.501, 0.6], [1, 1]]})"),
         {"t.json: /crowd/mouseSpeed: must be at least 0.05",
          "t.json: /crowd/curve/2/0: must be at least 0.01 more than the previous key's t (0.5)",
          "t.json: /stones/0/radius: must be at least 0.25", "t.json: /doors/0/size/0: must be at least 0.25",
          "t.json: /doors/0/size/1: must be at least 0.25", "t.json: /doors/0/travel: must be at least 0.25",
          "t.json: /doors/0/slideTime: must be at least 0.05",
          "t.json: /obstacles/0/strikeTime: must be at least 0.05",
          "t.json: /finish/radius: must be at least 0.25"}},
        {"work beyond what the game can hold",
         level(
             [] {
                 // This level breaks five ceilings at once and no other rule. The recruits fill
                 // the first stone exactly and count towards the crowd: (19 + 500) x 2 = 1038.
                 // Seven stones and the finish with 500 places each make 4000.
                 std::string s = R"({"at": [0, 0, 0], "places": 500, "recruits": 500})";
                 // Six stones with 10 archers make 60, and with the finish's 500 enemies 560 foes.
                 // At 6 apart the stones keep their gap, and the last at z 36 is exactly 9 from
                 // the finish at 45, so no overlap or reach line joins the expected ones.
                 for (int i = 1; i <= 6; ++i)
                     s += R"(, {"at": [0, 0, )" + std::to_string(6 * i) +
                          R"(], "places": 500, "archers": 10})";
                 return s;
             }(),
             R"({"at": [0, 0, 45], "places": 500, "enemies": 500})",
             [] {
                 // Starts with a comma because it is passed as `more`. The x door comes first in
                 // the list and alone does the doubling.
                 std::string d = R"(, "doors": [{"at": [0, 1, 2], "op": "x", "value": 2})";
                 // Doors that subtract add to the number of doors, 61 + 1 = 62, but not to the
                 // largest crowd, so the two ceilings are exceeded independently.
                 for (int i = 0; i < 61; ++i) d += R"(, {"at": [0, 1, 3], "op": "-", "value": 1})";
                 return d + "]";
             }()),
         {"t.json: /doors: can grow the crowd to 1038, more than 1000 (a start of 19, every + door and "
          "recruit, then every door's largest x)",
          "t.json: /doors: hold 62 doors, more than 60", "t.json: /stones: hold 60 archers, more than 50",
          "t.json: has 560 enemies and archers, more than 500",
          "t.json: has 4000 places on its platforms, more than 2000"}},
        {"boss without hit points",
         level(kStone, R"({"at": [0, 0, 8], "boss": {"hp": 0}})"),
         {"t.json: /finish/boss/hp: must be at least 1"}},
        {"boss hp missing",
         level(kStone, R"({"at": [0, 0, 8], "boss": {}})"),
         {"t.json: /finish/boss/hp: is missing"}},
        {"enemy crowd of none",
         level(kStone, R"({"at": [0, 0, 8], "enemies": 0})"),
         {"t.json: /finish/enemies: must be at least 1"}},
        {"places outside the stone",
         level(R"({"at": [0, 0, 0], "radius": 2, "places": [[0, 0, 0], [2, 0, 1]]})"),
         {"t.json: /stones/0/places/1: lies 2.236 from the centre, beyond the radius 2"}},
        {"too many stones",
         level([] {
             std::string s = kStone;
             // 201 stones on one spot, yet a single line is expected: too long a list is refused
             // before stones are compared in pairs, of which there would be 20100.
             for (int i = 0; i < 200; ++i) s += "," + kStone;
             return s;
         }()),
         {"t.json: /stones: must list at most 200 stones"}},

        // What may stand on a stone.
        {"two occupant kinds",
         level(R"({"at": [0, 0, 0], "enemies": 2, "archers": 1, "findRadius": 5})"),
         {"t.json: /stones/0: has enemies and archers: a stone holds one kind at most"}},
        {"more occupants than places",
         level(R"({"at": [0, 0, 0], "places": 3, "recruits": 4})"),
         {"t.json: /stones/0/recruits: 4 is more than the stone's 3 places"}},
        {"findRadius without archers",
         level(R"({"at": [0, 0, 0], "enemies": 1, "findRadius": 5})"),
         {"t.json: /stones/0/findRadius: only for a stone with archers"}},

        // The finish's defenders.
        {"boss and enemies",
         level(kStone, R"({"at": [0, 0, 8], "boss": {"hp": 3}, "enemies": 4})"),
         {"t.json: /finish: has both boss and enemies: give exactly one"}},
        {"no defenders", level(kStone, R"({"at": [0, 0, 8]})"), {"t.json: /finish: needs a boss or enemies"}},

        // Doors.
        {"unknown sign",
         withDoors(R"({"at": [0, 1, 2], "op": "*", "value": 2})"),
         {"t.json: /doors/0/op: must be one of + - x / (or × ÷), not \"*\""}},
        {"division by zero",
         withDoors(R"({"at": [0, 1, 2], "op": "/", "value": 0})"),
         {"t.json: /doors/0/value: must be at least 1: a door cannot divide by 0"}},
        {"multiplier too large",
         withDoors(R"({"at": [0, 1, 2], "op": "x", "value": 11})"),
         {"t.json: /doors/0/value: must be at most 10"}},
        {"fraction of members",
         withDoors(R"({"at": [0, 1, 2], "op": "+", "value": 2.5})"),
         {"t.json: /doors/0/value: must be a whole number"}},
        {"motion on a standing door",
         withDoors(R"({"at": [0, 1, 2], "op": "+", "value": 1, "right": true, "travel": 2})"),
         {"t.json: /doors/0/right: only for a moving door (\"moving\": true)",
          "t.json: /doors/0/travel: only for a moving door (\"moving\": true)"}},
        {"faults inside a group",
         withDoors(R"({"group": [{"at": [0, 1, 2], "op": "+"}, {"op": "-", "value": 1, "size": [0, 2]}]})"),
         {"t.json: /doors/0/group/0/value: is missing", "t.json: /doors/0/group/1/at: is missing",
          "t.json: /doors/0/group/1/size/0: must be at least 0.25"}},
        {"empty group",
         withDoors(R"({"group": []})"),
         {"t.json: /doors/0/group: must list from 1 to 10 doors"}},
        {"doors of a group too near each other",
         withDoors(R"({"group": [{"at": [-2, 1.5, 3], "op": "+", "value": 1},
                                  {"at": [1, 1.5, 3], "op": "-", "value": 1},
                                  {"at": [5.4, 1.5, 3], "op": "x", "value": 2, "size": [2, 2]},
                                  {"at": [1, 1.5, 0], "op": "x", "value": 2, "moving": true}]})"),
         {"t.json: /doors/0/group/1: too near /doors/0/group/0: the doors are 0.6 apart edge to edge, less "
          "than 1.5"}},

        // Obstacles.
        {"unknown kind",
         withObstacle(R"({"kind": "spinner", "at": [0, 1, 2]})"),
         {"t.json: /obstacles/0/kind: must be \"lift\" or \"swing\""}},
        {"lift fields on a swing",
         withObstacle(R"({"kind": "swing", "at": [0, 1, 2], "low": 1})"),
         {"t.json: /obstacles/0/low: only for a lift"}},
        {"lift upside down",
         withObstacle(R"({"kind": "lift", "at": [0, 1, 2], "low": 3})"),
         {"t.json: /obstacles/0/low: low (3) must be below high (2.8)"}},

        // The crowd's jump ease.
        {"unknown ease",
         withCrowd(R"({"curve": "outWobble"})"),
         {"t.json: /crowd/curve: \"outWobble\" is not an ease name (linear, inQuad, outQuad, inOutQuad, ... "
          "inOutBounce; see docs/levels.md)"}},
        {"curve ends",
         withCrowd(R"({"curve": [[0, 0.2], [1, 0.9]]})"),
         {"t.json: /crowd/curve/0: the first key must be [0, 0]",
          "t.json: /crowd/curve/1: the last key must be [1, 1]"}},
        {"curve going back",
         withCrowd(R"({"curve": [[0, 0], [0.6, 0.5], [0.6, 0.7], [1, 1]]})"),
         {"t.json: /crowd/curve/2/0: must be at least 0.01 more than the previous key's t (0.6)"}},
        {"curve key shape",
         withCrowd(R"({"curve": [[0, 0], 0.5, [1, 1]]})"),
         {"t.json: /crowd/curve/1: must be [t, v]"}},

        // Reaching the finish: from the first stone, forward, within jumpRadius, centre to centre.
        {"finish just in reach", level(kStone, R"({"at": [0, 0, 9], "boss": {"hp": 1}})"), {}},
        {"finish too far",
         level(kStone + R"(, {"at": [3, 0, 6]})", R"({"at": [0, 0, 20], "boss": {"hp": 1}})"),
         {"t.json: /finish: not reachable: the crowd gets no farther than /stones/1, 14.32 from the finish "
          "(jumpRadius 9)"}},
        {"finish beside the crowd",
         level(kStone, R"({"at": [9, 0, 0], "boss": {"hp": 1}})"),
         {"t.json: /finish: not reachable: the crowd gets no farther than /stones/0, which is not behind the "
          "finish in z"}},
        {"a stone behind does not help",
         level(kStone + R"(, {"at": [0, 0, -5]})", R"({"at": [0, 0, 12], "boss": {"hp": 1}})"),
         {"t.json: /finish: not reachable: the crowd gets no farther than /stones/0, 12 from the finish "
          "(jumpRadius 9)"}},
        {"a zigzag chain in any list order",
         level(kStone + R"(, {"at": [-2, 0, 14]}, {"at": [3, 0, 7]})",
               R"({"at": [0, 0, 22], "boss": {"hp": 1}})"),
         {}},
        {"longer jumps with a larger radius",
         level(kStone, R"({"at": [0, 0, 12], "boss": {"hp": 1}})", R"(, "crowd": {"jumpRadius": 12})"),
         {}},

        // Platforms keep a gap of the aim marker's width in x and z; heights do not count.
        {"stones exactly the gap apart",
         level(kStone + R"(, {"at": [0, 5, 4.6]})", R"({"at": [0, 0, 13], "boss": {"hp": 1}})"),
         {}},
        {"stones too close, each pair once",
         level(kStone + R"(, {"at": [3, 0, 3], "radius": 1}, {"at": [0, -2, 3.5]})",
               R"({"at": [0, 0, 12], "boss": {"hp": 1}})"),
         {"t.json: /stones/2: overlaps /stones/0: the centres are 3.5 apart, less than the radii 2 + 2 and a "
          "gap of 0.6",
          "t.json: /stones/2: overlaps /stones/1: the centres are 3.041 apart, less than the radii 1 + 2 and "
          "a "
          "gap of 0.6"}},
        {"a stone by the corner of the finish's square aim zone",
         level(kStone + R"(, {"at": [6.5, 0, 1.5]})", R"({"at": [0, 0, 8], "radius": 5, "boss": {"hp": 1}})"),
         {"t.json: /finish: overlaps /stones/1: its square aim zone (10 across) comes within 2.121 of the "
          "stone's centre, less than its radius 2 and a gap of 0.6"}},
    };
    // One failing case does not stop the table, as the check inside is an EXPECT; the trace adds
    // the case's description to the message.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.about);
        // Compares the whole list, so an extra line fails a case just as a missing or reworded one
        // does. A new check in the loader must stay silent on the levels here that are about
        // something else.
        EXPECT_EQ(errorsOf(c.text), c.lines);
    }
}

// 300 faults give 200 lines and one that counts the rest, 300 - 200 = 100, which makes 201. The
// cap keeps a badly damaged file from burying the reader, and the first faults are the ones kept.
TEST(LevelLoader, AFloodOfFaultsIsCutShortWithACount) {
    std::string text = "{";
    // Each key is different, as a repeated one would be reported as given twice instead. The
    // trailing comma leads on to the next key, and the last one to "name".
    for (int i = 0; i < 300; ++i) text += "\"junk" + std::to_string(i) + "\": 0, ";
    // The rest is a valid level, so the unknown fields are the only faults and the count comes out
    // exactly.
    text += R"("name": "T", "stones": [{"at": [0, 0, 0]}], "finish": {"at": [0, 0, 8], "enemies": 1}})";
    const auto lines = errorsOf(text);
    // Asserted because front() and back() on an empty list are undefined.
    ASSERT_EQ(lines.size(), 201u);
    EXPECT_EQ(lines.front(), "t.json: /junk0: unknown field");
    EXPECT_EQ(lines.back(), "t.json: 100 more errors not shown");
}

// what() holds the same lines joined by newlines, with none after the last, so a caller that knows
// just std::exception still shows the full report.
TEST(LevelLoader, ErrorTextJoinsTheLines) {
    try {
        parseLevel("{}", "t.json");
        // Leaves the test when nothing was thrown; otherwise the check in the catch block would be
        // skipped and the test would pass.
        FAIL() << "no error";
    } catch (const LevelError& e) {
        // Compares the characters, not the pointers; EXPECT_EQ on two C strings would compare
        // addresses.
        EXPECT_STREQ(e.what(),
                     "t.json: /name: is missing\nt.json: /stones: is missing\nt.json: /finish: is missing");
    }
}
