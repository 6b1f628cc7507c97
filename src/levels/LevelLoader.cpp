/*
 * Turns level text and the play-order list into structures, collecting faults in a Report on the
 * way so that one run can show several. A single level goes from loadLevel's bytes to parseLevel,
 * which throws if the report holds lines. The list goes through readLevelList, which hands back
 * the entries it could use along with the fault lines, and loadLevelList wraps that and throws
 * when there are such lines.
 */
#include "levels/LevelLoader.h"

#include <utility>

#include "levels/JsonReport.h"
#include "levels/LevelSchema.h"

namespace sl {

namespace fs = std::filesystem;
using levelfile::Fields;
using levelfile::Report;

namespace {

std::string joinLines(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& line : lines) out += (out.empty() ? "" : "\n") + line;
    return out;
}

}  // namespace

// The base class is initialised before lines_, so joinLines reads the vector before it is moved
// from.
LevelError::LevelError(std::vector<std::string> lines)
    : std::runtime_error(joinLines(lines)), lines_(std::move(lines)) {}

std::vector<fs::path> LevelList::paths() const {
    std::vector<fs::path> out;
    out.reserve(files.size());
    for (const auto& file : files) out.push_back(dir / file);
    return out;
}

LevelDefinition parseLevel(std::string_view text, const std::string& displayName) {
    Report report(displayName);
    LevelDefinition level;
    if (text.size() > kMaxLevelFileBytes) {
        report.error("", "is larger than " + std::to_string(kMaxLevelFileBytes / 1024) + " KiB");
    } else if (const auto root = levelfile::parseJson(text, report)) {
        level = levelfile::readLevel(report, *root, displayName);
    }
    // Checked after both branches, so a level read with faults is thrown away rather than returned
    // half filled.
    report.throwIfAny();
    return level;
}

LevelDefinition loadLevel(const fs::path& path) {
    const std::string name = path.string();
    Report report(name);
    std::string bytes;
    if (!levelfile::readFile(path, bytes, report)) report.throwIfAny();
    return parseLevel(bytes, name);
}

namespace {

// Reads the list's entries into `list`, stopping at a fault that leaves nothing more to read.
void readListInto(const fs::path& file, Report& report, LevelList& list) {
    std::string bytes;
    // A failed read ends here if it left a line in the report; otherwise parsing goes on with
    // whatever bytes holds.
    if (!levelfile::readFile(file, bytes, report) && report.count() > 0) return;
    const auto root = levelfile::parseJson(bytes, report);
    if (!root) return;
    if (!root->is_object()) {
        report.error("", "must hold one JSON object");
        return;
    }
    Fields f(report, *root, "", {"levels"});
    if (f.require("levels")) levelfile::readListEntries(report, *f.find("levels"), list);
}

}  // namespace

LevelList readLevelList(const fs::path& dir, std::vector<std::string>& errors) {
    const fs::path file = dir / "levels.json";
    Report report(file.string());
    LevelList list{dir, {}};
    readListInto(file, report, list);
    std::vector<std::string> lines = report.takeLines();
    // Appended, so lines the caller already gathered stay in front.
    errors.insert(errors.end(), lines.begin(), lines.end());
    return list;
}

LevelList loadLevelList(const fs::path& dir) {
    std::vector<std::string> errors;
    LevelList list = readLevelList(dir, errors);
    // One bad entry is enough to lose the whole list here; readLevelList keeps the good ones.
    if (!errors.empty()) throw LevelError(std::move(errors));
    return list;
}

}  // namespace sl
