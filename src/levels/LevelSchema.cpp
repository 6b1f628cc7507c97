/*
 * Turns the parsed JSON of a level file, or of the level list, into plain definitions, gathering
 * faults in a shared Report instead of stopping at the first. readLevel hands the parts of the
 * root object to read functions, which fill a definition in place; some also return whether values
 * a later check measures were read. Those answers decide which rules of LevelRules.h run, so a bad
 * field does not draw false faults about distances. Order counts: radius comes before places, op
 * before value, and the workload check last. readListEntries is a separate path that checks a name
 * before looking for its file.
 */
#include "levels/LevelSchema.h"

#include <cmath>
#include <optional>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "levels/LevelRules.h"
#include "platform/core/StableMath.h"
#include "rules/Limits.h"
#include "rules/Themes.h"

namespace sl::levelfile {

namespace fs = std::filesystem;

namespace {

// Caps on what one file may ask for. Level files come from outside the program, so none of them
// may make the game build an unbounded scene; real levels stay far below every one of these.
constexpr std::size_t kMaxStones = 200;
// Counts entries of the list, where a group is one entry: 200 groups of 10 would pass here with
// 2000 doors. The total over all groups has its own, much lower limit, kMaxDoors in LevelRules.h.
constexpr std::size_t kMaxDoorEntries = 200;
constexpr std::size_t kMaxGroupDoors = 10;
constexpr std::size_t kMaxObstacles = 200;
// For one platform alone; kMaxTotalPlaces in LevelRules.h bounds the sum over the level.
constexpr int kMaxPlaces = 500;
constexpr int kMaxOccupants = 500;
constexpr int kMaxFinishEnemies = 500;
constexpr int kMaxBossHp = 100000;
constexpr int kMaxAddValue = 500;      // + and -
constexpr int kMaxMultiplyValue = 10;  // x and /: a x10 door already makes a crowd of hundreds
// Two, because readCurve wants a first key of [0, 0] and a last of [1, 1], which cannot be the
// same key.
constexpr std::size_t kMinCurveKeys = 2;
// Must stay reachable with kMinCurveStep: 64 keys have 63 steps of at least 0.01, so they need
// 0.63 of the 0 to 1 that t may span.
constexpr std::size_t kMaxCurveKeys = 64;
constexpr std::size_t kMaxLevels = 1000;
constexpr std::size_t kMaxNameBytes = 64;
constexpr std::size_t kMaxFileNameBytes = 255;
constexpr double kMaxCoordinate = 10000;
constexpr double kMaxRadius = 100;
constexpr double kMaxSeconds = 60;
// The least size and time a level may give: smaller ones are no visible platform, door or motion,
// and near 0 they would leave the game shapes and steps of no size at all.
constexpr double kMinSize = 0.25;
constexpr double kMinSeconds = 0.05;
constexpr double kMinCurveStep = 0.01;  // between two keys' t
constexpr Range kSize{kMinSize, kMaxRadius};
constexpr Range kDuration{kMinSeconds, kMaxSeconds};
// Starts at 0, unlike kDuration: a mover may turn round without resting, but its motion must take
// some time.
constexpr Range kPause{0, kMaxSeconds};

// Reads `places` into out, if present; false when they are there but wrong. `radius` is the
// platform's, when it was read.
bool readPlaces(Report& report, Fields& f, std::optional<float> radius, PlacesDefinition& out) {
    // A plain number gives a count with no offsets, while a list gives the offsets and takes its
    // count from them. `out` is assigned only when the whole value is good, so after a fault it
    // still holds what the caller put there.
    const json* value = f.find("places");
    if (!value) return true;
    const std::string pointer = f.pointer("places");
    if (value->is_number()) {
        const auto count = readWhole(report, *value, pointer, 1, kMaxPlaces);
        if (count) out = {*count, {}};
        return count.has_value();
    }
    if (!value->is_array()) {
        report.error(pointer, "must be a count or a list of [x, y, z] offsets");
        return false;
    }
    if (value->empty()) {
        report.error(pointer, "must list at least 1 place");
        return false;
    }
    // Refused before the loop, so an oversized list costs one fault and not one per entry.
    if (value->size() > static_cast<std::size_t>(kMaxPlaces)) {
        report.error(pointer, "must list at most " + std::to_string(kMaxPlaces) + " places");
        return false;
    }
    PlacesDefinition places;
    bool ok = true;
    for (std::size_t i = 0; i < value->size(); ++i) {
        const std::string at = child(pointer, i);
        // A bad offset does not end the loop, so one run reports the faults of the whole list.
        const auto offset = readPoint(report, (*value)[i], at, kMaxRadius);
        if (!offset) {
            ok = false;
            continue;
        }
        // Measured flat, without y, since the radius is that of a round top. The 1e-4 forgives
        // rounding: with radius 3, the offset [1.8, 0, 2.4] lies on the rim and may come out a
        // hair above 3. A radius that failed to read skips the test, as there is nothing sound to
        // compare with.
        const double across = math::hypot(offset->x, offset->z);
        if (radius && across > *radius + 1e-4) {
            report.error(at, "lies " + formatNumber(across, 4) + " from the centre, beyond the radius " +
                                 formatNumber(*radius));
            ok = false;
            continue;
        }
        places.offsets.push_back(*offset);
    }
    if (!ok) return false;
    places.count = static_cast<int>(places.offsets.size());
    out = std::move(places);
    return true;
}

// Radius first, since the places are checked against it. Returns the radius if it is valid.
std::optional<float> readRadius(Fields& f, float& radius) {
    // An absent radius is valid: the caller's default is already in `radius` and is returned. Only
    // a radius that is there but wrong gives nullopt, which turns off both the rim test in
    // readPlaces and the overlap check in readLevel.
    if (!f.has("radius")) return radius;
    return f.number("radius", radius, kSize) ? std::optional(radius) : std::nullopt;
}

// Takes either an ease name or a list of keys whose t rises from 0 to 1. `out` changes only when
// the value is wholly valid, so a faulty curve leaves the earlier one in place.
void readCurve(Report& report, const json& value, const std::string& pointer, CurveDefinition& out) {
    if (value.is_string()) {
        const auto& name = value.get_ref<const std::string&>();
        if (isEaseName(name))
            out = {name, {}};
        else
            report.error(pointer, inQuotes(name) +
                                      " is not an ease name (linear, inQuad, outQuad, inOutQuad, ... "
                                      "inOutBounce; see docs/levels.md)");
        return;
    }
    if (!value.is_array()) {
        report.error(pointer, "must be an ease name or a list of [t, v] keys");
        return;
    }
    if (value.size() < kMinCurveKeys || value.size() > kMaxCurveKeys) {
        report.error(pointer, "must list from " + std::to_string(kMinCurveKeys) + " to " +
                                  std::to_string(kMaxCurveKeys) + " keys");
        return;
    }
    std::vector<CurveKeyDefinition> keys;
    bool ok = true;
    for (std::size_t i = 0; i < value.size(); ++i) {
        const std::string at = child(pointer, i);
        const json& key = value[i];
        if (!key.is_array() || key.size() != 2) {
            report.error(at, "must be [t, v]");
            ok = false;
            continue;
        }
        const auto t = readNumber(report, key[0], child(at, 0), {0, 1});
        // v may go outside 0 to 1 between the end keys, so a curve can overshoot or dip below its
        // start.
        const auto v = readNumber(report, key[1], child(at, 1), {-10, 10});
        if (!t || !v) {
            ok = false;
            continue;
        }
        // The previous t was stored as a float, so it can sit slightly above the written value:
        // 0.1 becomes 0.1000000015, and 0.11 would then miss the step of 0.01 by a hair. The 1e-6
        // absorbs that.
        if (!keys.empty() && !(*t >= keys.back().t + kMinCurveStep - 1e-6)) {
            report.error(child(at, 0), "must be at least " + formatNumber(kMinCurveStep) +
                                           " more than the previous key's t (" + formatNumber(keys.back().t) +
                                           ")");
            ok = false;
        }
        // A key that is too close is still kept, so the next one is compared with its true
        // neighbour. This cannot leak out, because `ok` is already false.
        keys.push_back({static_cast<float>(*t), static_cast<float>(*v)});
    }
    // Past this point every JSON key is in `keys`, so front and back are the real ends and
    // keys.size() - 1 is also the index in the file. With a key skipped, the end checks could
    // blame the wrong one.
    if (!ok) return;
    if (keys.front().t != 0 || keys.front().value != 0) {
        report.error(child(pointer, 0), "the first key must be [0, 0]");
        ok = false;
    }
    if (keys.back().t != 1 || keys.back().value != 1) {
        report.error(child(pointer, keys.size() - 1), "the last key must be [1, 1]");
        ok = false;
    }
    if (ok) out = {"", std::move(keys)};
}

// Returns whether jumpRadius is usable for the reach check.
bool readCrowd(Report& report, const json& value, CrowdDefinition& crowd) {
    Fields f(report, value, "/crowd", {"mouseSpeed", "jumpRadius", "interval", "curve"});
    f.number("mouseSpeed", crowd.mouseSpeed, {0.05, 100});
    // Leaving jumpRadius out is fine, since the default then holds; only a wrong one makes the
    // reach check meaningless. Faults in the other fields are reported but do not count against
    // it.
    const bool jumpOk = !f.has("jumpRadius") || f.number("jumpRadius", crowd.jumpRadius, {0.5, 1000});
    f.number("interval", crowd.interval, {0, 10});
    if (const json* curve = f.find("curve")) readCurve(report, *curve, f.pointer("curve"), crowd.curve);
    // A crowd that is not an object has no usable jumpRadius either, even though no such field was
    // found wrong.
    return f.isObject() && jumpOk;
}

// What the checks across platforms need of one platform: its place and its size.
struct Footprint {
    // Both flags say whether the value in the definition can be measured; the values themselves
    // stay in the definition. A radius left at its default counts as read, a missing `at` does
    // not.
    bool at = false;
    bool radius = false;
};

// Fills `stone` field by field and goes on after a fault, so one pass reports as much as it can.
// The Footprint covers only what the checks across platforms measure: a wrong occupant count does
// not stop them.
Footprint readStone(Report& report, const json& value, const std::string& pointer, StoneDefinition& stone) {
    Fields f(report, value, pointer,
             {"at", "radius", "places", "enemies", "archers", "findRadius", "recruits"});
    const bool atOk = f.require("at") && f.point("at", stone.at, kMaxCoordinate);
    // Must come before readPlaces, which tests the offsets against this radius.
    const auto radius = readRadius(f, stone.radius);
    const bool placesOk = readPlaces(report, f, radius, stone.places);

    constexpr std::pair<std::string_view, Occupant> kinds[] = {
        {"enemies", Occupant::Enemies}, {"archers", Occupant::Archers}, {"recruits", Occupant::Recruits}};
    std::vector<std::string_view> present;
    for (const auto& [key, kind] : kinds) {
        if (!f.has(key)) continue;
        // Noted before the count is read, so a stone with two kinds is told so even if one of the
        // counts is wrong.
        present.push_back(key);
        int count = 0;
        if (!f.whole(key, count, 1, kMaxOccupants)) continue;
        // The first kind with a valid count wins, in the order of `kinds`; a later one never
        // overwrites it.
        if (stone.occupant == Occupant::None) {
            stone.occupant = kind;
            stone.occupantCount = count;
        }
    }
    if (present.size() > 1) {
        std::string list;
        // Joins the names as prose: two give "enemies and archers", three give "enemies, archers
        // and recruits".
        for (std::size_t i = 0; i < present.size(); ++i)
            list += (i == 0 ? "" : i + 1 == present.size() ? " and " : ", ") + std::string(present[i]);
        report.error(pointer, "has " + list + ": a stone holds one kind at most");
    } else if (stone.occupant != Occupant::None && placesOk && stone.occupantCount > stone.places.count) {
        // Reached only with a single kind and places that were read, as otherwise the numbers
        // compared could be defaults. With 3 places and 5 enemies, the fault lands on the enemies
        // field; 3 enemies would just fit.
        report.error(f.pointer(occupantName(stone.occupant)),
                     std::to_string(stone.occupantCount) + " is more than the stone's " +
                         std::to_string(stone.places.count) + " places");
    }
    f.number("findRadius", stone.findRadius, kSize);
    // Asks whether archers is present, not whether its count is valid, so a mistyped count does
    // not also draw a complaint about findRadius.
    f.onlyWith({"findRadius"}, f.has("archers"), "only for a stone with archers");
    return {atOk, radius.has_value()};
}

// Reads one door, whether it stands alone or in a group. The sign has to be settled before the
// value, whose upper limit depends on it, and `moving` before the fields that only a sliding door
// may have.
void readDoor(Report& report, const json& value, const std::string& pointer, DoorDefinition& door) {
    Fields f(report, value, pointer,
             {"at", "op", "value", "size", "moving", "right", "travel", "slideTime", "pause"});
    if (f.require("at")) f.point("at", door.at, kMaxCoordinate);

    bool opOk = false;
    if (f.require("op")) {
        const json& op = *f.find("op");
        const std::string text = op.is_string() ? op.get<std::string>() : std::string();
        // Multiply and divide each have an ASCII and a typographic spelling that lead to the same
        // DoorOp. The match is byte for byte, so the symbols here must be encoded as in the level
        // files.
        constexpr std::pair<std::string_view, DoorOp> kSigns[] = {
            {"+", DoorOp::Add},      {"-", DoorOp::Subtract}, {"x", DoorOp::Multiply},
            {"×", DoorOp::Multiply}, {"/", DoorOp::Divide},   {"÷", DoorOp::Divide}};
        for (const auto& [sign, kind] : kSigns) {
            if (op.is_string() && text == sign) {
                door.op = kind;
                opOk = true;
            }
        }
        if (!opOk)
            report.error(f.pointer("op"), std::string("must be one of + - x / (or × ÷)") +
                                              (op.is_string() ? ", not " + inQuotes(text) : ""));
    }

    if (f.require("value")) {
        const json& v = *f.find("value");
        // With an unknown op the wider limit applies, so the value is not faulted on a guess: op
        // "%" with value 200 reports only the op. With a known one, "x" 12 is refused and "+" 12
        // is taken.
        const bool multiplies = opOk && (door.op == DoorOp::Multiply || door.op == DoorOp::Divide);
        // Zero would fail the lower limit of 1 anyway; this branch only gives dividing by it a
        // clearer message.
        if (opOk && door.op == DoorOp::Divide && v.is_number() && v.get<double>() == 0)
            report.error(f.pointer("value"), "must be at least 1: a door cannot divide by 0");
        else
            f.whole("value", door.value, 1, multiplies ? kMaxMultiplyValue : kMaxAddValue);
    }

    if (const json* size = f.find("size")) {
        const std::string at = f.pointer("size");
        if (!size->is_array() || size->size() != 2) {
            report.error(at, "must be [width, height]");
        } else {
            const auto w = readNumber(report, (*size)[0], child(at, 0), {kMinSize, 20});
            const auto h = readNumber(report, (*size)[1], child(at, 1), {kMinSize, 20});
            // Both sides or neither: one good side beside a bad one is not mixed with the default.
            if (w && h) door.size = {static_cast<float>(*w), static_cast<float>(*h)};
        }
    }

    // Read before onlyWith below, which uses the result: "moving": false refuses the sliding
    // fields just as leaving it out does. They are still read first, so their own range faults
    // show as well.
    f.flag("moving", door.moving);
    f.flag("right", door.right);
    f.number("travel", door.travel, kSize);
    f.number("slideTime", door.slideTime, kDuration);
    f.number("pause", door.pause, kPause);
    f.onlyWith({"right", "travel", "slideTime", "pause"}, door.moving,
               "only for a moving door (\"moving\": true)");
}

// Gives one output entry per JSON entry, in the same order, or none at all if the list itself is
// refused.
void readDoors(Report& report, const json& value, std::vector<DoorEntryDefinition>& out) {
    const std::string pointer = "/doors";
    if (!value.is_array()) return report.error(pointer, "must be a list");
    if (value.size() > kMaxDoorEntries)
        return report.error(pointer,
                            "must list at most " + std::to_string(kMaxDoorEntries) + " doors and groups");
    for (std::size_t i = 0; i < value.size(); ++i) {
        const std::string at = child(pointer, i);
        DoorEntryDefinition entry;
        // The mere presence of `group` decides, whatever its value, so a malformed group is
        // reported as a group and not as a door lacking its fields.
        if (value[i].is_object() && value[i].contains("group")) {
            entry.isGroup = true;
            Fields f(report, value[i], at, {"group"});
            const json& group = *f.find("group");
            const std::string groupAt = f.pointer("group");
            if (!group.is_array()) {
                report.error(groupAt, "must be a list of doors");
            } else if (group.empty() || group.size() > kMaxGroupDoors) {
                report.error(groupAt, "must list from 1 to " + std::to_string(kMaxGroupDoors) + " doors");
            } else {
                entry.doors.resize(group.size());
                // readDoor returns nothing, so success is told by comparing the fault count before
                // and after the group. Faults from earlier entries do not matter here.
                const std::size_t faultsBefore = report.count();
                for (std::size_t d = 0; d < group.size(); ++d)
                    readDoor(report, group[d], child(groupAt, d), entry.doors[d]);
                // Gaps between doors that were not read would be measured from their defaults.
                if (report.count() == faultsBefore) checkGroupGaps(report, entry.doors, groupAt);
            }
        } else {
            entry.doors.resize(1);
            readDoor(report, value[i], at, entry.doors[0]);
        }
        // Pushed even when faulty, and a refused group goes in with no doors. Code that uses the
        // entries must first know that the report is empty.
        out.push_back(std::move(entry));
    }
}

// Reads the fields of both kinds first and sorts out afterwards which ones this kind may have, so
// range faults appear even when the kind is wrong.
void readObstacle(Report& report, const json& value, const std::string& pointer,
                  ObstacleDefinition& obstacle) {
    Fields f(report, value, pointer,
             {"kind", "at", "pause", "low", "high", "moveTime", "angle", "strikeTime", "returnTime"});
    bool kindOk = false;
    if (f.require("kind")) {
        const json& kind = *f.find("kind");
        // Comparing the JSON value directly also covers a kind that is not a string: it equals
        // neither name and gets the same message.
        if (kind == "lift" || kind == "swing") {
            obstacle.kind = kind == "lift" ? ObstacleKind::Lift : ObstacleKind::Swing;
            kindOk = true;
        } else {
            report.error(f.pointer("kind"), "must be \"lift\" or \"swing\"");
        }
    }
    if (f.require("at")) f.point("at", obstacle.at, kMaxCoordinate);
    f.number("pause", obstacle.pause, kPause);

    const bool lowOk = f.number("low", obstacle.low, {-kMaxRadius, kMaxRadius});
    const bool highOk = f.number("high", obstacle.high, {-kMaxRadius, kMaxRadius});
    f.number("moveTime", obstacle.moveTime, kDuration);
    f.number("angle", obstacle.angle, {-360, 360});
    f.number("strikeTime", obstacle.strikeTime, kDuration);
    f.number("returnTime", obstacle.returnTime, kDuration);
    // Without a kind there is no telling which fields are out of place, so the rest would only add
    // misleading faults.
    if (!kindOk) return;
    const bool lift = obstacle.kind == ObstacleKind::Lift;
    f.onlyWith({"low", "high", "moveTime"}, lift, "only for a lift");
    f.onlyWith({"angle", "strikeTime", "returnTime"}, !lift, "only for a swing");
    // A bound left out takes part with its default, so giving only `low` can still clash with the
    // default `high`; a bound that was given wrongly skips the test. Equal bounds fail too: low 2
    // and high 2 leave a lift no way to go. The fault points at `low` if that was given.
    if (lift && (lowOk || !f.has("low")) && (highOk || !f.has("high")) && !(obstacle.low < obstacle.high))
        report.error(f.pointer(f.has("low") ? "low" : "high"), "low (" + formatNumber(obstacle.low) +
                                                                   ") must be below high (" +
                                                                   formatNumber(obstacle.high) + ")");
}

Footprint readFinish(Report& report, const json& value, FinishDefinition& finish) {
    Fields f(report, value, "/finish", {"at", "radius", "places", "boss", "enemies", "best"});
    const bool atOk = f.require("at") && f.point("at", finish.at, kMaxCoordinate);
    const auto radius = readRadius(f, finish.radius);
    // The result is not needed, because no count of the finish is compared with its places.
    readPlaces(report, f, radius, finish.places);

    const bool boss = f.has("boss"), enemies = f.has("enemies");
    // Exactly one of the two must be there. When both are, each is still read for its own faults,
    // but `defenders` is left alone since neither can be preferred.
    if (boss && enemies) report.error(f.pointer(), "has both boss and enemies: give exactly one");
    // Silent for a finish that is not an object, where a missing field would be no more than an
    // echo of the real fault.
    if (!boss && !enemies && f.isObject()) report.error(f.pointer(), "needs a boss or enemies");
    if (boss) {
        Fields b(report, *f.find("boss"), f.pointer("boss"), {"hp"});
        if (b.require("hp")) b.whole("hp", finish.bossHp, 1, kMaxBossHp);
        if (!enemies) finish.defenders = Defenders::Boss;
    }
    if (enemies) {
        f.whole("enemies", finish.enemyCount, 1, kMaxFinishEnemies);
        if (!boss) finish.defenders = Defenders::Enemies;
    }
    f.whole("best", finish.best, 1, limits::kMostCrowdMembers);
    return {atOk, radius.has_value()};
}

// Stops at the first thing wrong and sets `name` only at the end, so a refused name leaves the
// field as it was.
void readName(Report& report, Fields& f, std::string& name) {
    if (!f.require("name")) return;
    const json& value = *f.find("name");
    const std::string at = f.pointer("name");
    if (!value.is_string()) return report.error(at, "must be a string");
    const auto& text = value.get_ref<const std::string&>();
    if (text.empty()) return report.error(at, "must not be empty");
    // Bytes of UTF-8 and not characters: a name of two-byte letters may have 32 of them.
    if (text.size() > kMaxNameBytes)
        return report.error(at, "must be at most " + std::to_string(kMaxNameBytes) + " bytes long");
    // The cast matters where char is signed: a byte of a multi-byte letter, such as 0xC3, would be
    // negative and pass for a control character.
    for (char c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            return report.error(at, "must not hold control characters");
    name = text;
}

// The theme is optional, and without one the field stays untouched. An unknown name is answered
// with the full list of known ones, built from kThemeNames so that it keeps up with them.
void readTheme(Report& report, Fields& f, std::string& theme) {
    const json* value = f.find("theme");
    if (!value) return;
    const std::string at = f.pointer("theme");
    if (!value->is_string()) return report.error(at, "must be a theme name");
    const auto& name = value->get_ref<const std::string&>();
    if (!themes::themeIndex(name)) {
        std::string known;
        for (std::string_view theme : themes::kThemeNames)
            known += (known.empty() ? "" : ", ") + std::string(theme);
        return report.error(at, inQuotes(name) + " is not a theme (" + known + ")");
    }
    theme = name;
}

// A level list entry names a file in the levels folder and nothing else, so a list can never make
// the game read a file elsewhere.
std::optional<std::string> plainFileNameFault(std::string_view name) {
    // Returns the fault in words that readListEntries reports as they are, or nullopt if the name
    // may be used.
    if (name.empty()) return "must not be empty";
    if (name.size() > kMaxFileNameBytes) return "is too long for a file name";
    for (char c : name)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return "must not hold control characters";
    // Both kinds of slash are refused on every platform, so a list means the same everywhere. Dots
    // count only as the whole name: "a..b.json" passes.
    if (name == "." || name == ".." || name.find('/') != std::string_view::npos ||
        name.find('\\') != std::string_view::npos)
        return inQuotes(name) + " must be a plain file name in the levels folder, without folders or \"..\"";
    return std::nullopt;
}

}  // namespace

// Always returns a level, however many faults there were, with defaults or partial lists where
// parts failed. The caller has to look at `report` before using it.
LevelDefinition readLevel(Report& report, const json& root, const std::string& source) {
    LevelDefinition level;
    level.source = source;
    if (!root.is_object()) {
        report.error("", "must hold one JSON object");
        return level;
    }
    Fields f(report, root, "", {"name", "theme", "crowd", "stones", "doors", "obstacles", "finish"});
    readName(report, f, level.name);
    readTheme(report, f, level.theme);

    bool reachable = true;  // whether everything the reach check needs was read
    bool laidOut = true;    // whether every platform's place and size were read, for the overlap check
    // The crowd is optional: without it the default jumpRadius serves the reach check, so
    // `reachable` stays true.
    if (const json* crowd = f.find("crowd")) reachable = readCrowd(report, *crowd, level.crowd);

    if (f.require("stones")) {
        const json& stones = *f.find("stones");
        if (!stones.is_array()) {
            report.error("/stones", "must be a list");
            reachable = false;
        } else if (stones.empty()) {
            report.error("/stones", "must list at least 1 stone: the crowd starts on the first");
            reachable = false;
        } else if (stones.size() > kMaxStones) {
            report.error("/stones", "must list at most " + std::to_string(kMaxStones) + " stones");
            reachable = false;
        } else {
            // Sized up front so that index i is the same stone in the file and in the level, even
            // where one fails to read.
            level.stones.resize(stones.size());
            for (std::size_t i = 0; i < stones.size(); ++i) {
                const Footprint read = readStone(report, stones[i], child("/stones", i), level.stones[i]);
                // Reach is measured centre to centre, so a bad radius clears only `laidOut`. Both
                // flags can only fall: one bad stone settles them, and later good ones do not
                // raise them again.
                reachable = read.at && reachable;
                laidOut = read.at && read.radius && laidOut;
            }
        }
    } else {
        reachable = false;
    }

    // Doors and obstacles are optional, and their faults leave the two flags alone because neither
    // layout check looks at them.
    if (const json* doors = f.find("doors")) readDoors(report, *doors, level.doors);

    if (const json* obstacles = f.find("obstacles")) {
        if (!obstacles->is_array()) {
            report.error("/obstacles", "must be a list");
        } else if (obstacles->size() > kMaxObstacles) {
            report.error("/obstacles", "must list at most " + std::to_string(kMaxObstacles) + " obstacles");
        } else {
            level.obstacles.resize(obstacles->size());
            for (std::size_t i = 0; i < obstacles->size(); ++i)
                readObstacle(report, (*obstacles)[i], child("/obstacles", i), level.obstacles[i]);
        }
    }

    // Without a finish there is nothing to overlap or to reach at its end: the missing finish is
    // reported once, and the stones are still checked against each other.
    bool finishLaidOut = false;
    if (f.require("finish")) {
        const Footprint read = readFinish(report, *f.find("finish"), level.finish);
        reachable = read.at && reachable;
        finishLaidOut = read.at && read.radius;
    } else {
        reachable = false;
    }

    // These run even if unrelated parts had faults, to report as much as possible at once. They
    // must precede the workload check, since a fault found here raises the count and keeps that
    // one from running.
    if (laidOut) checkOverlaps(report, level, finishLaidOut);
    if (reachable) checkReach(report, level);
    // Only a level read whole is weighed: a part that failed would count as its defaults.
    if (report.count() == 0) checkWorkload(report, level);
    return level;
}

// Needs list.dir set beforehand. Bad entries are reported and skipped while the good ones go in,
// so an index in list.files may be lower than the one in the JSON.
void readListEntries(Report& report, const json& levels, LevelList& list) {
    if (!levels.is_array()) return report.error("/levels", "must be a list of file names");
    if (levels.empty()) return report.error("/levels", "must list at least 1 level");
    if (levels.size() > kMaxLevels)
        return report.error("/levels", "must list at most " + std::to_string(kMaxLevels) + " levels");
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const std::string at = child("/levels", i);
        if (!levels[i].is_string()) {
            report.error(at, "must be a file name");
            continue;
        }
        const auto& name = levels[i].get_ref<const std::string&>();
        // Comes before the path is built, so a name with folders in it never gets as far as the
        // file system.
        if (const auto fault = plainFileNameFault(name)) {
            report.error(at, *fault);
            continue;
        }
        // One fault is recognised by its exact text to give it a better sentence that names the
        // folder; rewording it in levelFileFault would lose that. Any other fault simply follows
        // the quoted name.
        if (const auto fault = levelFileFault(list.dir / name)) {
            report.error(at, *fault == "no such file"
                                 ? "no level file " + inQuotes(name) + " in " + list.dir.string()
                                 : inQuotes(name) + " " + *fault);
            continue;
        }
        // Keeps the order of the list, and a name listed twice goes in twice.
        list.files.push_back(name);
    }
}

}  // namespace sl::levelfile
