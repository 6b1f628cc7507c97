/*
 * Turns a LevelDefinition into the text of a level file, in the layout of the hand-written ones.
 * Small functions build an ordered JSON value for each part, and levelFileText lays the values
 * out, with one line per list entry. Many optional fields are left out when they equal the default
 * of a freshly made definition, so the text relies on the reader having the same defaults. Fields
 * that belong to another kind are left out too, because the reader in LevelSchema.cpp refuses
 * them.
 */
#include "levels/LevelWriter.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <sstream>

namespace sl {
namespace {

using Json = nlohmann::ordered_json;

// Whole numbers as integers, others at two decimals, so a file reads as an author would write it
// (3.1, not 3.0999999046325684) and reads back to the same floats.
Json number(float value) {
    // Rounded as a double: the float 3.1 times 100 is about 309.99999, which rounds to 310 and
    // gives 3.1 again.
    const double rounded = std::round(static_cast<double>(value) * 100.0) / 100.0;
    // The 1e9 limit keeps the cast well inside the range of long long. Going through an integer
    // also turns a tiny negative such as -0.001 into 0 instead of -0.0.
    if (rounded == std::floor(rounded) && std::abs(rounded) < 1e9) return static_cast<long long>(rounded);
    return rounded;
}

Json point(const glm::vec3& at) {
    return Json::array({number(at.x), number(at.y), number(at.z)});
}

// Writes the form the level was given in: a bare count, or the list of offsets.
Json places(const PlacesDefinition& places) {
    if (!places.isExplicit()) return places.count;
    Json list = Json::array();
    for (const glm::vec3& offset : places.offsets) list.push_back(point(offset));
    return list;
}

Json crowd(const CrowdDefinition& crowd) {
    // Serves only for comparison. The exact values are compared, before any rounding.
    const CrowdDefinition defaults;
    Json out = Json::object();
    if (crowd.mouseSpeed != defaults.mouseSpeed) out["mouseSpeed"] = number(crowd.mouseSpeed);
    if (crowd.jumpRadius != defaults.jumpRadius) out["jumpRadius"] = number(crowd.jumpRadius);
    if (crowd.interval != defaults.interval) out["interval"] = number(crowd.interval);
    // Keys take precedence over an ease name, as the file has one `curve` field for both.
    if (crowd.curve.isAuthored()) {
        Json keys = Json::array();
        for (const CurveKeyDefinition& key : crowd.curve.keys)
            keys.push_back(Json::array({number(key.t), number(key.value)}));
        out["curve"] = keys;
    } else if (crowd.curve.ease != defaults.curve.ease) {
        out["curve"] = crowd.curve.ease;
    }
    // May be an empty object, which tells levelFileText to drop the crowd altogether.
    return out;
}

Json stone(const StoneDefinition& stone) {
    // These three are written even at their defaults. The JSON type keeps insertion order, so the
    // order here is the order in the file.
    Json out = {{"at", point(stone.at)}, {"radius", number(stone.radius)}, {"places", places(stone.places)}};
    if (stone.occupant != Occupant::None)
        out[std::string(occupantName(stone.occupant))] = stone.occupantCount;
    // Written only beside archers, since readStone reports a findRadius on any other stone.
    if (stone.occupant == Occupant::Archers) out["findRadius"] = number(stone.findRadius);
    return out;
}

Json door(const DoorDefinition& door) {
    const DoorDefinition defaults;
    Json out = {{"at", point(door.at)}, {"op", std::string(doorOpSign(door.op))}, {"value", door.value}};
    if (door.size != defaults.size) out["size"] = Json::array({number(door.size.x), number(door.size.y)});
    // A still door drops its sliding fields even if they were changed, because readDoor accepts
    // them only with "moving": true.
    if (door.moving) {
        out["moving"] = true;
        if (door.right) out["right"] = true;
        if (door.travel != defaults.travel) out["travel"] = number(door.travel);
        if (door.slideTime != defaults.slideTime) out["slideTime"] = number(door.slideTime);
        if (door.pause != defaults.pause) out["pause"] = number(door.pause);
    }
    return out;
}

Json doorEntry(const DoorEntryDefinition& entry) {
    // A lone entry must hold a door, as front() on an empty vector is undefined. A group of one
    // stays a group.
    if (!entry.isGroup) return door(entry.doors.front());
    Json group = Json::array();
    for (const DoorDefinition& d : entry.doors) group.push_back(door(d));
    return {{"group", group}};
}

Json obstacle(const ObstacleDefinition& obstacle) {
    const ObstacleDefinition defaults;
    Json out = {{"kind", std::string(obstacleKindName(obstacle.kind))}, {"at", point(obstacle.at)}};
    if (obstacle.pause != defaults.pause) out["pause"] = number(obstacle.pause);
    // Each kind writes only its own fields; readObstacle would fault those of the other.
    if (obstacle.kind == ObstacleKind::Lift) {
        if (obstacle.low != defaults.low) out["low"] = number(obstacle.low);
        if (obstacle.high != defaults.high) out["high"] = number(obstacle.high);
        if (obstacle.moveTime != defaults.moveTime) out["moveTime"] = number(obstacle.moveTime);
    } else {
        if (obstacle.angle != defaults.angle) out["angle"] = number(obstacle.angle);
        if (obstacle.strikeTime != defaults.strikeTime) out["strikeTime"] = number(obstacle.strikeTime);
        if (obstacle.returnTime != defaults.returnTime) out["returnTime"] = number(obstacle.returnTime);
    }
    return out;
}

Json finish(const FinishDefinition& finish) {
    Json out = {
        {"at", point(finish.at)}, {"radius", number(finish.radius)}, {"places", places(finish.places)}};
    if (finish.defenders == Defenders::Boss)
        out["boss"] = {{"hp", finish.bossHp}};
    else
        out["enemies"] = finish.enemyCount;
    return out;
}

// JSON on one line with a space after each ',' and ':', as the shipped files are written.
std::string oneLine(const Json& value) {
    // dump() gives the compact form, and the loop adds the spaces: {"at":[1,2]} becomes {"at": [1,
    // 2]}.
    const std::string compact = value.dump();
    std::string text;
    bool inString = false;
    for (std::size_t i = 0; i < compact.size(); ++i) {
        const char c = compact[i];
        text += c;
        if (inString) {
            // An escape is copied together with the character after it, so the quote in \" does
            // not seem to end the string. Otherwise commas and colons inside texts would gain
            // spaces and change the data.
            if (c == '\\' && i + 1 < compact.size())
                text += compact[++i];
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == ',' || c == ':') {
            text += ' ';
        }
    }
    return text;
}

// One entry of a list a line, as the shipped level files are laid out.
void writeList(std::ostringstream& text, const char* field, const std::vector<Json>& entries, bool last) {
    // `last` decides the comma after the closing bracket, and the loop leaves it off the final
    // entry, as JSON allows no trailing comma.
    text << "  \"" << field << "\": [\n";
    for (std::size_t i = 0; i < entries.size(); ++i)
        text << "    " << oneLine(entries[i]) << (i + 1 < entries.size() ? ",\n" : "\n");
    text << "  ]" << (last ? "\n" : ",\n");
}

}  // namespace

std::string levelFileText(const LevelDefinition& level) {
    std::ostringstream text;
    // dump() adds the quotes and escapes what the name holds, so it cannot break the hand-built
    // text around it.
    text << "{\n  \"name\": " << Json(level.name).dump() << ",\n";
    if (!level.theme.empty()) text << "  \"theme\": " << Json(level.theme).dump() << ",\n";
    const Json crowdFields = crowd(level.crowd);
    if (!crowdFields.empty()) text << "  \"crowd\": " << oneLine(crowdFields) << ",\n";
    std::vector<Json> entries;
    for (const StoneDefinition& s : level.stones) entries.push_back(stone(s));
    writeList(text, "stones", entries, false);
    if (!level.doors.empty()) {
        // The vector is shared by the lists; without clearing it, the stones would appear again
        // under "doors".
        entries.clear();
        for (const DoorEntryDefinition& d : level.doors) entries.push_back(doorEntry(d));
        writeList(text, "doors", entries, false);
    }
    if (!level.obstacles.empty()) {
        entries.clear();
        for (const ObstacleDefinition& o : level.obstacles) entries.push_back(obstacle(o));
        writeList(text, "obstacles", entries, false);
    }
    // Comes last and is always written, which is why the lists before it end in a comma.
    text << "  \"finish\": " << oneLine(finish(level.finish)) << "\n}\n";
    return text.str();
}

}  // namespace sl
