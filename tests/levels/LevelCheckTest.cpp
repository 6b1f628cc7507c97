// The levels folder as a whole: the shipped levels, and a folder with a fault of every kind.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "levels/LevelCheck.h"
#include "levels/LevelLoader.h"

using namespace sl;

namespace fs = std::filesystem;

namespace {

// The build must define both folder macros as path text. The expected messages below are put
// together from kFixtures itself, so they match wherever that folder lies.
const fs::path kShipped = STONELEAP_LEVELS_DIR;
const fs::path kFixtures = STONELEAP_FIXTURES_DIR;

// Ends each entry with a newline, so an empty list gives "" and a failing comparison prints the
// faults as readable text instead of an escaped vector.
std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& line : lines) out += line + "\n";
    return out;
}

}  // namespace

// The fault list is asserted empty before anything is loaded. loadLevels throws LevelError on a
// faulty folder, so in the other order a broken level would show up as an exception, not as a
// comparison that prints the faults.
TEST(LevelCheck, ShippedLevelsPass) {
    ASSERT_EQ(joined(checkLevels(kShipped)), "");
    const std::vector<LevelDefinition> levels = loadLevels(kShipped);
    // A lower bound, so that adding levels does not break the test while a list that has lost many
    // of its entries does.
    EXPECT_GE(levels.size(), 12u);
}

// The checker returns the faults and the loader throws them. Both must give the same lines in the
// same order, so that what an author sees from the check is what the game would refuse.
TEST(LevelCheck, ReportsEveryFaultOfAFolder) {
    const fs::path dir = kFixtures / "broken-folder";
    const std::string list = (dir / "levels.json").string();
    // Order matters, since the vectors are compared element by element: first the faults of the
    // list in entry order, then those inside the level files. A bad list entry therefore does not
    // stop the remaining files from being examined. Indexes count from 0, and entry 0 draws no
    // complaint about its name. The overlap is worked out in the message: 3.64 is less than 2 + 2
    // + 0.6 = 4.6.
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
        // Without this a loader that accepted the folder would pass unnoticed, because the
        // comparison sits in the catch block.
        FAIL() << "no error";
    } catch (const LevelError& e) {
        EXPECT_EQ(e.lines(), expected);
    }
}

// A missing folder is reported once, through the list file that cannot be read in it; there is no
// separate line for the folder itself.
TEST(LevelCheck, UnreadableFilesAreNamed) {
    EXPECT_EQ(checkLevels(kFixtures / "no-such-folder"),
              std::vector<std::string>{(kFixtures / "no-such-folder" / "levels.json").string() +
                                       ": cannot be read: no such file"});
    // The second path does exist, but as a directory: being there is not enough, and the message
    // must tell the two situations apart.
    const std::vector<std::pair<fs::path, std::string>> files = {
        {kFixtures / "nope.json", "cannot be read: no such file"},
        {kFixtures / "broken-folder", "is a folder, not a regular file"},
    };
    for (const auto& [path, what] : files) {
        try {
            loadLevel(path);
            // Records the failure and carries on, so the remaining path is still tried; FAIL would
            // leave the test here.
            ADD_FAILURE() << path << " loaded";
        } catch (const LevelError& e) {
            EXPECT_EQ(e.lines(), std::vector<std::string>{path.string() + ": " + what});
        }
    }
}

// A level file that names no look takes the look of its number in the play order; one that names
// a look keeps it wherever it stands.
TEST(LevelCheck, LevelsWithoutAThemeTakeTheirNumbersLook) {
    const fs::path dir = fs::path(testing::TempDir()) / "stoneleap-themes";
    // Clears what an earlier run may have left under the same name, so that just the files written
    // below are in play.
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::string list = R"({"levels": [)";
    for (int number = 1; number <= 12; ++number) {
        const std::string file = std::to_string(number) + ".json";
        // The fragment brings its own trailing comma, so it can be spliced in before "stones" or
        // left out without spoiling the JSON.
        const std::string theme = number == 3 ? R"("theme": "night", )" : "";
        // The stream is a temporary: it is closed at the end of this statement, so the text is on
        // disk before loadLevels reads it. The list file further down relies on the same thing.
        std::ofstream(dir / file)
            << R"({"name": "L)" << number << R"(", )" << theme
            << R"("stones": [{"at": [0, 0, 0]}], "finish": {"at": [0, 0, 8], "boss": {"hp": 1}}})";
        list += (number == 1 ? "\"" : ", \"") + file + "\"";
    }
    std::ofstream(dir / "levels.json") << list << "]}";
    const std::vector<LevelDefinition> levels = loadLevels(dir);
    ASSERT_EQ(levels.size(), 12u);
    // Looks change after five levels: 1 to 5 lagoon, 6 to 10 marsh, 11 and 12 glacier. Number 3
    // keeps its own night and does not shift the others, so number 4 is still lagoon.
    const std::vector<std::string> expected = {"lagoon", "lagoon", "night", "lagoon", "lagoon",  "marsh",
                                               "marsh",  "marsh",  "marsh", "marsh",  "glacier", "glacier"};
    for (std::size_t i = 0; i < levels.size(); ++i) EXPECT_EQ(levels[i].theme, expected[i]) << levels[i].name;
    // Read on its own, a file without the field names no look: its number is not known there.
    EXPECT_EQ(loadLevel(dir / "1.json").theme, "");
}

// A file listed twice is loaded twice, at both of its places. It does not count as a name already
// taken, unlike two different files that share a name in the broken folder.
TEST(LevelCheck, ListKeepsPlayOrderWithRepeats) {
    const LevelList list = loadLevelList(kFixtures / "repeats");
    EXPECT_EQ(list.files, (std::vector<std::string>{"b.json", "a.json", "b.json"}));
    const std::vector<LevelDefinition> levels = loadLevels(kFixtures / "repeats");
    ASSERT_EQ(levels.size(), 3u);
    EXPECT_EQ(levels[0].name, "B");
    EXPECT_EQ(levels[1].name, "A");
    EXPECT_EQ(levels[2].name, "B");
}

// Whatever stands in the folder's place of a level file is named as what it is, none of it is
// read (a pipe without a writer would hang the start), and a link may not lead out of the folder.
TEST(LevelCheck, RefusesWhatIsNotARegularFileInTheFolder) {
    const fs::path dir = fs::path(testing::TempDir()) / "stoneleap-level-kinds";
    // Lies beside the folder, not in it, so a link to it has to leave the folder.
    const fs::path outside = fs::path(testing::TempDir()) / "stoneleap-outside.json";
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::copy_file(kFixtures / "repeats" / "a.json", dir / "a.json");
    // A valid level, so its place is the one ground for refusing it. Overwriting is needed because
    // this file is outside the folder cleared below and may remain from an aborted run, on which a
    // plain copy would throw.
    fs::copy_file(kFixtures / "repeats" / "b.json", outside, fs::copy_options::overwrite_existing);
    ASSERT_EQ(::mkfifo((dir / "pipe.json").c_str(), 0600), 0);
    // Relative targets are resolved from the link's own folder. "gone.json" is never created, and
    // the next link names itself.
    fs::create_symlink("gone.json", dir / "dangling.json");
    fs::create_symlink("loop.json", dir / "loop.json");
    fs::create_symlink(outside, dir / "out.json");
    fs::create_symlink("a.json", dir / "alias.json");  // inside the folder: fine
    fs::create_directory(dir / "sub.json");

    // Listed in the order they get in levels.json. The good a.json takes entry 0, so case i is
    // reported as /levels/i+1; the pipe, case 0, is /levels/1.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"pipe.json", "is a named pipe, not a regular file"},
        {"dangling.json", "is a symbolic link to a missing file"},
        {"loop.json", "is a symbolic link that loops"},
        {"out.json", "is a symbolic link leading out of its folder"},
        {"sub.json", "is a folder, not a regular file"},
    };
    // The array is left open here; the loop appends the cases and the closing brackets are written
    // with the file.
    std::string list = R"({"levels": ["a.json")";
    std::vector<std::string> expected;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const auto& [file, what] = cases[i];
        list += ", \"" + file + "\"";
        expected.push_back((dir / "levels.json").string() + ": /levels/" + std::to_string(i + 1) + ": \"" +
                           file + "\" " + what);
        // Read directly, the file is refused the same way.
        try {
            loadLevel(dir / file);
            ADD_FAILURE() << file << " loaded";
        } catch (const LevelError& e) {
            EXPECT_EQ(e.lines(), std::vector<std::string>{(dir / file).string() + ": " + what});
        }
    }
    {
        // The inner scope closes the stream, so the list is complete on disk before the checker
        // opens it.
        std::ofstream out(dir / "levels.json");
        out << list << "]}";
    }
    // Five faults and no sixth: a.json passes among the bad entries.
    EXPECT_EQ(checkLevels(dir), expected);
    EXPECT_EQ(loadLevel(dir / "alias.json").name, "A");

    // The list itself may not be a pipe or lead elsewhere either.
    fs::remove(dir / "levels.json");
    // The old list had to be removed first, as a link cannot be created over an existing file. The
    // target holds a level and not a list, yet the message speaks of the link: the kind of file is
    // judged before its content.
    fs::create_symlink(outside, dir / "levels.json");
    EXPECT_EQ(checkLevels(dir), std::vector<std::string>{(dir / "levels.json").string() +
                                                         ": is a symbolic link leading out of its folder"});
    // Removes the link, not the file it points to.
    fs::remove(dir / "levels.json");
    ASSERT_EQ(::mkfifo((dir / "levels.json").c_str(), 0600), 0);
    EXPECT_EQ(checkLevels(dir), std::vector<std::string>{(dir / "levels.json").string() +
                                                         ": is a named pipe, not a regular file"});
    fs::remove_all(dir);
    fs::remove(outside);
}

// Each work ceiling, at it and one beyond: the checker and the loader give the same one line for
// a level beyond it, and both pass the level at it.
TEST(LevelCheck, WorkCeilingsRefuseTheSameWayInTheCheckerAndTheLoader) {
    // The finish is 26 from the first stone and jumpRadius is 30, so the crowd reaches it in one
    // jump and a case may add stones or none without tripping the reachability check.
    auto level = [](const std::string& stones, const std::string& finish, const std::string& doors) {
        // A short interval, so that no door's newcomers make a jump too long.
        return R"({"name": "Work", "crowd": {"jumpRadius": 30, "interval": 0.1},
                   "stones": [{"at": [0, 0, 0], "places": 12})" +
               stones + R"(], "finish": {"at": [0, 0, 26], )" + finish + R"(}, "doors": [)" + doors + "]}";
    };
    // A jump through one door after a lone jumper: its newcomers leave `interval` apart.
    auto timed = [](const std::string& interval, const std::string& door) {
        // The finish stands exactly at the default jumpRadius of 9, which still counts as
        // reachable.
        return R"({"name": "Work", "crowd": {"interval": )" + interval +
               R"(}, "stones": [{"at": [0, 0, 0], "places": 12}], "doors": [{"at": [0, 1.5, 3], )" + door +
               R"(}], "finish": {"at": [0, 0, 9], "radius": 2, "places": 200, "boss": {"hp": 5}}})";
    };
    // `count` swings on one spot, and one more far off.
    auto swings = [](int count) {
        // The distant swing comes first, so the crowded ones start at index 1. With 10 of them
        // each shares its space with 9 others, and the fault is told once, at /obstacles/1; with 9
        // each has 8 and passes.
        std::string movers = R"({"kind": "swing", "at": [0, 2, 60]})";
        for (int i = 0; i < count; ++i) movers += R"(, {"kind": "swing", "at": [0, 2, 3.5]})";
        return R"({"name": "Work", "stones": [{"at": [0, 0, 0], "places": 12}], "obstacles": [)" + movers +
               R"(], "finish": {"at": [0, 0, 9], "radius": 2, "places": 80, "boss": {"hp": 5}}})";
    };
    // Separate entries, not one group, because a group may list at most 10 doors.
    auto lone = [](int count, const std::string& fields) {
        std::string doors;
        for (int i = 0; i < count; ++i)
            doors += std::string(i ? ", " : "") + R"({"at": [0, 1, 3], )" + fields + "}";
        return doors;
    };
    const std::string boss = R"("boss": {"hp": 5})";
    // (19 + add) x 5: the largest start, the + door, then the x door.
    auto growing = [](int add) {
        // At the ceiling (19 + 181) x 5 = 1000; one more gives (19 + 182) x 5 = 1005.
        return R"({"at": [0, 1, 3], "op": "+", "value": )" + std::to_string(add) +
               R"(}, {"at": [0, 1, 5], "op": "x", "value": 5})";
    };
    // Stones and the finish holding `places` together.
    auto placed = [&](int places) {
        // The fixed platforms hold 12 + 500 + 500 and the finish 500, together 1512. The last
        // stone takes the rest: 488 for 2000 and 489 for 2001, both under the 500 a single stone
        // may have.
        return level(R"(, {"at": [0, 0, 6], "places": 500}, {"at": [0, 0, 12], "places": 500},
                         {"at": [0, 0, 18], "places": )" +
                         std::to_string(places - 1512) + "}",
                     R"("places": 500, )" + boss, "");
    };
    struct Case {
        const char* what;
        std::string atCeiling, beyond, line;
    };
    // Each pair may break one ceiling at a time, or a second line would appear. So the many doors
    // subtract and cannot grow the crowd, and stones with archers have a place for each. The door
    // timings fit one interval per newcomer, one more, and 1 s: 99 x 0.6 + 1 = 60.4 for +98, and
    // 98 x 0.6 + 1 = 59.8 for +97. A x10 door turns one jumper into ten, 9 of them new: 10 x 6 + 1
    // = 61.
    const std::vector<Case> cases = {
        {"crowd", level("", boss, growing(181)), level("", boss, growing(182)),
         "/doors: can grow the crowd to 1005, more than 1000 (a start of 19, every + door and recruit, then "
         "every door's largest x)"},
        {"doors", level("", boss, lone(60, R"("op": "-", "value": 1)")),
         level("", boss, lone(61, R"("op": "-", "value": 1)")), "/doors: hold 61 doors, more than 60"},
        {"archers", level(R"(, {"at": [0, 0, 8], "places": 50, "archers": 50})", boss, ""),
         level(R"(, {"at": [0, 0, 8], "places": 51, "archers": 51})", boss, ""),
         "/stones: hold 51 archers, more than 50"},
        {"foes", level("", R"("places": 500, "enemies": 500)", ""),
         level(R"(, {"at": [0, 0, 8], "places": 1, "enemies": 1})", R"("places": 500, "enemies": 500)", ""),
         "has 501 enemies and archers, more than 500"},
        {"places", placed(2000), placed(2001), "has 2001 places on its platforms, more than 2000"},
        {"overlapping movers", swings(9), swings(10),
         "/obstacles/1: shares the space it moves through with 9 other obstacles, more than 8"},
        {"newcomers of a + door", timed("0.6", R"("op": "+", "value": 97)"),
         timed("0.6", R"("op": "+", "value": 98)"),
         "/crowd/interval: lets a jump last 60.4 s, more than 60: after a lone jumper the 98 members of a "
         "+98 door "
         "leave one interval (0.6 s) apart"},
        {"newcomers of a x door", timed("5.8", R"("op": "x", "value": 10)"),
         timed("6", R"("op": "x", "value": 10)"),
         "/crowd/interval: lets a jump last 61 s, more than 60: after a lone jumper the 9 members of a x10 "
         "door "
         "leave one interval (6 s) apart"},
    };
    const fs::path dir = fs::path(testing::TempDir()) / "stoneleap-work-ceilings";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const bool over : {false, true}) {
            // Starts each half from an empty folder, so neither file can be left over from the
            // half before.
            fs::remove_all(dir);
            fs::create_directories(dir);
            std::ofstream(dir / "levels.json") << R"({"levels": ["work.json"]})";
            std::ofstream(dir / "work.json") << (over ? c.beyond : c.atCeiling);
            const std::string file = (dir / "work.json").string();
            const std::vector<std::string> expected =
                over ? std::vector<std::string>{file + ": " + c.line} : std::vector<std::string>{};
            EXPECT_EQ(checkLevels(dir), expected) << (over ? "beyond" : "at the ceiling");
            // Stays empty when loadLevel returns, so one comparison covers both halves: nothing
            // thrown at the ceiling, exactly the one line beyond it.
            std::vector<std::string> loaded;
            try {
                loadLevel(file);
            } catch (const LevelError& e) {
                loaded = e.lines();
            }
            EXPECT_EQ(loaded, expected) << (over ? "beyond" : "at the ceiling");
        }
    }
    fs::remove_all(dir);
}
