// The levels folder as a whole: the shipped levels, and a folder with a fault of every kind.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "levels/LevelCheck.h"
#include "levels/LevelLoader.h"

using namespace sl;

namespace fs = std::filesystem;

namespace {

const fs::path kShipped = STONELEAP_LEVELS_DIR;
const fs::path kFixtures = STONELEAP_FIXTURES_DIR;

std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& line : lines) out += line + "\n";
    return out;
}

}  // namespace

TEST(LevelCheck, ShippedLevelsPass) {
    ASSERT_EQ(joined(checkLevels(kShipped)), "");
    const std::vector<LevelSpec> levels = loadLevels(kShipped);
    EXPECT_GE(levels.size(), 12u);
}

TEST(LevelCheck, ReportsEveryFaultOfAFolder) {
    const fs::path dir = kFixtures / "broken-folder";
    const std::string list = (dir / "levels.json").string();
    const std::vector<std::string> expected = {
        list +
            ": /levels/1: \"../good.json\" must be a plain file name in the levels folder, without folders "
            "or \"..\"",
        list +
            ": /levels/2: \"/etc/passwd\" must be a plain file name in the levels folder, without folders or "
            "\"..\"",
        list +
            ": /levels/3: \"sub/good.json\" must be a plain file name in the levels folder, without folders "
            "or \"..\"",
        list + ": /levels/4: must not be empty",
        list + ": /levels/5: no level file \"missing.json\" in " + dir.string(),
        list + ": /levels/6: must be a file name",
        (dir / "bad.json").string() + ": /stones/0/radious: unknown field",
        (dir / "same-name.json").string() + ": /name: \"Good\" is already the name of " +
            (dir / "good.json").string(),
        (dir / "overlap.json").string() +
            ": /stones/1: overlaps /stones/0: the centres are 3.64 apart, less than the radii 2 + 2 and a "
            "gap of "
            "0.6",
    };
    EXPECT_EQ(checkLevels(dir), expected);
    try {
        loadLevels(dir);
        FAIL() << "no error";
    } catch (const LevelError& e) {
        EXPECT_EQ(e.lines(), expected);
    }
}

TEST(LevelCheck, UnreadableFilesAreNamed) {
    EXPECT_EQ(checkLevels(kFixtures / "no-such-folder"),
              std::vector<std::string>{(kFixtures / "no-such-folder" / "levels.json").string() +
                                       ": cannot be read: no such file"});
    const std::vector<std::pair<fs::path, std::string>> files = {
        {kFixtures / "nope.json", "cannot be read: no such file"},
        {kFixtures / "broken-folder", "cannot be read: not a regular file"},
    };
    for (const auto& [path, what] : files) {
        try {
            loadLevel(path);
            ADD_FAILURE() << path << " loaded";
        } catch (const LevelError& e) {
            EXPECT_EQ(e.lines(), std::vector<std::string>{path.string() + ": " + what});
        }
    }
}

TEST(LevelCheck, ListKeepsPlayOrderWithRepeats) {
    const LevelList list = loadLevelList(kFixtures / "repeats");
    EXPECT_EQ(list.files, (std::vector<std::string>{"b.json", "a.json", "b.json"}));
    const std::vector<LevelSpec> levels = loadLevels(kFixtures / "repeats");
    ASSERT_EQ(levels.size(), 3u);
    EXPECT_EQ(levels[0].name, "B");
    EXPECT_EQ(levels[1].name, "A");
    EXPECT_EQ(levels[2].name, "B");
}
