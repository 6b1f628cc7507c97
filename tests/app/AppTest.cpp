// The program as a whole: command line, script, save file and report.
#include <gtest/gtest.h>
#include <unistd.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/App.h"
#include "platform/core/Quote.h"
#include "platform/prefs/Prefs.h"

using namespace sl;

namespace fs = std::filesystem;

namespace {

// What one call of the program leaves behind: its exit code and everything it wrote to the two
// streams.
struct Result {
    int code;
    std::string out, err;
};

// Runs the program inside the test process with string streams in place of the terminal, so a test
// can compare the output byte for byte.
Result run(std::vector<std::string> args) {
    std::ostringstream out, err;
    const int code = sl::runApp(args, out, err);
    return {code, out.str(), err.str()};
}

// Gives each test a folder of its own for saves, scripts and outputs, made before the test body
// and removed after it.
class AppTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test programs running at the same time apart, and the test name
        // keeps tests within one program apart.
        dir = fs::temp_directory_path() /
              ("stoneleap-app-" + std::to_string(::getpid()) + "-" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // A test process that was killed skips TearDown, and its id can come round again, so a
        // leftover folder is cleared before use.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    // Writes `content` byte for byte, replacing any earlier file of that name. The temporary
    // stream closes at the end of its statement, so the text is on disk before the path is
    // returned.
    std::string file(const std::string& name, const std::string& content) {
        const fs::path p = dir / name;
        std::ofstream(p, std::ios::binary) << content;
        return p.string();
    }
    // Only names the save: unless a test writes it first, the run starts with no file at this
    // path.
    std::string prefs() const { return (dir / "prefs.json").string(); }
    fs::path dir;
};

TEST_F(AppTest, BadCommandLinesExitTwoWithOneLineReasonAndTheHint) {
    // Besides malformed values the table holds combinations: --script excludes --autoplay, --trace
    // is refused on its own, and --generate and --levels-out need each other. The --seconds values
    // include 86400.5, just over the limit, and 1e999, which is too large for a double.
    const std::vector<std::vector<std::string>> cases = {
        {"--bogus"},
        {"--seed"},
        {"--seed", "-3"},
        {"--seconds", "soon"},
        {"--size", "10x10"},
        {"--size", " 64x64"},
        {"--script", "a", "--autoplay"},
        {"--trace", "t.trace"},
        // An empty value is an unset variable, not a wish for the default or for no save at all.
        {"--prefs", ""},
        {"--levels", ""},
        {"--script", ""},
        {"--report", ""},
        {"--seed", ""},
        {"--seed", "0x10"},
        {"--seed", " 1"},
        {"--seconds", ""},
        {"--seconds", "0x10"},
        {"--seconds", " 1"},
        {"--seconds", "1 "},
        {"--seconds", "+1"},
        {"--seconds", "inf"},
        {"--seconds", "nan"},
        {"--seconds", "-1"},
        {"--seconds", "86400.5"},
        {"--seconds", "1e9"},
        {"--seconds", "1e300"},
        {"--seconds", "1e999"},
        {"--generate", "0"},
        {"--generate", "1001"},
        {"--generate", "2"},
        {"--levels-out", "out"},
        {"--generate", "2", "--levels-out", "out", "--check-levels"},
        // What is echoed is quoted, escaped and cut.
        {"--\x1b[2J\n"},
        {"--seconds", std::string(1 << 20, '9')},
    };
    for (const auto& args : cases) {
        const Result r = run(args);
        EXPECT_EQ(r.code, 2) << args[0];
        // The program's name, colon and space make the 11 characters compared.
        EXPECT_EQ(r.err.substr(0, 11), "stoneleap: ") << r.err;
        EXPECT_NE(r.err.find("Try 'stoneleap --help'"), std::string::npos);
        // One newline ends the reason and one the hint. The option holding a newline of its own
        // would make a third if it were echoed raw.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 2) << r.err;
        // A raw escape character would let an argument send control sequences to the terminal that
        // shows the message.
        EXPECT_EQ(r.err.find('\x1b'), std::string::npos) << r.err;
        // The last case passes 1,048,576 nines, so this bound holds only if the echoed value is
        // cut.
        EXPECT_LT(r.err.size(), 300u) << r.err.substr(0, 300);
    }
    // The longest accepted run is 86400 seconds, the other side of the 86400.5 refused above. The
    // script quits at time 0, which spares the test more than five million frames.
    EXPECT_EQ(run({"--headless", "--seconds", "86400", "--prefs", prefs(), "--script",
                   file("quit.txt", "0 quit\n")})
                  .code,
              0);
}

// The development keys pause the game clock; nobody is there to unpause a headless run, so its
// frames still end it.
TEST_F(AppTest, APausedHeadlessRunStillEndsAtItsSeconds) {
    const std::string script = file("pause.txt", "0.5 key Space\n");
    const Result r = run(
        {"--headless", "--dev", "--seconds", "2", "--prefs", prefs(), "--script", script, "--report", "-"});
    ASSERT_EQ(r.code, 0) << r.err;
    const auto report = nlohmann::json::parse(r.out);
    // Two seconds at 60 frames a second give 120 frames, paused or not.
    EXPECT_EQ(report["frames"], 120);
    // The game clock stops near 0.5, when the key is pressed, while the frames go on. Had the
    // pause not worked, the time would be 2.
    EXPECT_LT(report["time"].get<double>(), 1.0);
}

TEST_F(AppTest, HelpAndVersion) {
    // Neither this call nor the one for --version names a save or asks for a headless run: both
    // print their text and return.
    const Result help = run({"--help"});
    EXPECT_EQ(help.code, 0);
    for (const char* option :
         {"--headless", "--levels", "--prefs", "--seed", "--script", "--autoplay", "--seconds", "--report",
          "--screenshot", "--size", "--check-levels", "--play", "--generate", "--levels-out", "--dev"})
        EXPECT_NE(help.out.find(option), std::string::npos) << option;
    EXPECT_EQ(run({"--version"}).out.substr(0, 10), "stoneleap ");
}

TEST_F(AppTest, HeadlessRunReportsValidJsonAndIsAPureFunctionOfItsInputs) {
    const std::string script = file("run.txt", "0.5 tap start\n1 key A\n+0.5 aim 1 6\n");
    const std::vector<std::string> args = {"--headless", "--seconds", "2",    "--seed",   "42", "--prefs",
                                           prefs(),      "--script",  script, "--report", "-"};
    // Both runs name the same save, and `a` finishes before `b` starts, so `b` begins with
    // whatever `a` left there.
    const Result a = run(args), b = run(args);
    ASSERT_EQ(a.code, 0) << a.err;
    // The reports are compared as text, so a change in key order or number formatting between runs
    // fails too, not just a change in value.
    EXPECT_EQ(a.out, b.out);
    const auto report = nlohmann::json::parse(a.out);
    EXPECT_EQ(report["seed"], 42);
    EXPECT_EQ(report["frames"], 120);
    EXPECT_DOUBLE_EQ(report["time"].get<double>(), 2.0);
    EXPECT_EQ(report["gameState"], "Gaming");
    // The tap at 0.5 seconds starts the game, and nothing may be reported ahead of that event.
    EXPECT_EQ(report["events"][0]["name"], "GameStart");
    EXPECT_TRUE(report["events"].is_array());
    EXPECT_TRUE(report["prefs"].is_object());
}

TEST_F(AppTest, QuitEndsTheRunAtItsTime) {
    // The first line is a comment, which the script reader has to skip. No --seconds is given, so
    // the script's quit is what ends this run.
    const std::string script = file("quit.txt", "# stop early\n0.25 quit\n");
    const Result r = run({"--headless", "--prefs", prefs(), "--script", script, "--report", "-"});
    ASSERT_EQ(r.code, 0) << r.err;
    // A quarter of a second at 60 frames a second is 15 frames.
    EXPECT_EQ(nlohmann::json::parse(r.out)["frames"], 15);
}

TEST_F(AppTest, MalformedScriptExitsTwoNamingFileAndLineBeforeTheRun) {
    const std::string script = file("bad.txt", "0 press 1 2\n1 jmup\n");
    const Result r =
        run({"--headless", "--seconds", "1", "--prefs", prefs(), "--script", script, "--report", "-"});
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("bad.txt:2:"), std::string::npos) << r.err;
    // The report was asked for on standard output, so empty output shows that the run did not get
    // as far as writing one.
    EXPECT_TRUE(r.out.empty());
    // A script that cannot be opened ends with the same code as one that cannot be read as a
    // script.
    EXPECT_EQ(run({"--headless", "--script", (dir / "missing.txt").string()}).code, 2);
}

TEST_F(AppTest, CorruptOrUnwritableSaveNeverStopsTheGame) {
    // The object is cut off after its comma, so it is not valid JSON although its start looks like
    // a real save.
    file("prefs.json", "{\"LevelNum\": 3,");
    Result r = run({"--headless", "--seconds", "0.1", "--prefs", prefs(), "--report", "-"});
    EXPECT_EQ(r.code, 0);
    // The damaged save is kept under a new name, so the player's data can still be looked at.
    EXPECT_TRUE(fs::exists(prefs() + ".corrupt"));
    EXPECT_NE(r.err.find("stoneleap: " + sl::quote(prefs()) + " is corrupt"), std::string::npos) << r.err;
    // A regular file stands where the path needs a folder, so the save cannot be created. Unlike a
    // read-only folder, this also holds when the tests run as root.
    const std::string underAFile = file("plain", "x") + "/prefs.json";
    r = run({"--headless", "--seconds", "0.1", "--prefs", underAFile, "--report", "-"});
    EXPECT_EQ(r.code, 0);
}

// A save path that cannot be the save stops the run before it starts, says why in one line, and
// leaves the thing at the path as it was.
TEST_F(AppTest, ASavePathThatIsNotAFileStopsTheRunAndSaysWhy) {
    // Opening a named pipe for reading normally waits for a writer, so a run that opened this one
    // without checking its kind first could hang the test.
    const fs::path pipe = dir / "pipe.json";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    // The link points at itself, so following it ends in the system's error for too many symbolic
    // links.
    const fs::path loop = dir / "loop.json";
    fs::create_symlink(loop, loop);
    const struct {
        fs::path path;
        const char* why;
    } cases[] = {{dir, "is a folder"}, {pipe, "is a named pipe"}, {loop, "symbolic links"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.string());
        // symlink_status looks at the path itself without following it; plain status would throw
        // on the looping link.
        const auto before = fs::symlink_status(c.path).type();
        const Result r = run({"--headless", "--seconds", "1", "--prefs", c.path.string(), "--report", "-"});
        EXPECT_EQ(r.code, 1);
        EXPECT_TRUE(r.out.empty());
        // Unlike a bad command line, this failure gives only its reason, with no hint line after
        // it.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_NE(r.err.find(c.why), std::string::npos) << r.err;
        EXPECT_EQ(fs::symlink_status(c.path).type(), before);
    }
    // Setting a corrupt save aside renames it; a pipe must not be taken for one and moved.
    EXPECT_FALSE(fs::exists(dir / "pipe.json.corrupt"));
}

// Two copies of the game on one save: the second says so once, plays, and never writes.
TEST_F(AppTest, ASecondCopyOnTheSameSavePlaysWithoutSaving) {
    file("prefs.json", "{\"LevelNum\": 2}");
    // This object stands for the first copy. It has to stay in scope until the run returns, since
    // the run must find the save already in use.
    sl::Prefs first(prefs());
    const Result r =
        run({"--headless", "--autoplay", "--seconds", "30", "--prefs", prefs(), "--report", "-"});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.err.find("in use by another running copy"), std::string::npos) << r.err;
    // The whole file is compared, so a key added by the second copy fails the test just as a
    // changed level number does.
    EXPECT_EQ(nlohmann::json::parse(std::ifstream(prefs())), nlohmann::json({{"LevelNum", 2}}));
}

TEST_F(AppTest, ALevelNumberOutOfRangeInTheSavePlaysLevelOneAndIsMended) {
    // The smallest 32-bit integer and 0, the value right below the first level.
    for (const char* stored : {"-2147483648", "0"}) {
        file("prefs.json", std::string("{\"LevelNum\": ") + stored + "}");
        const Result r = run({"--headless", "--seconds", "0.1", "--prefs", prefs(), "--report", "-"});
        ASSERT_EQ(r.code, 0) << stored << ": " << r.err;
        const auto report = nlohmann::json::parse(r.out);
        EXPECT_EQ(report["level"]["number"], 1) << stored;
        // The report shows the corrected number in the save's values too, not only in the level
        // that was loaded.
        EXPECT_EQ(report["prefs"]["LevelNum"], 1) << stored;
    }
}

TEST_F(AppTest, ReportCanGoToAFile) {
    const std::string target = (dir / "report.json").string();
    ASSERT_EQ(run({"--headless", "--seconds", "0.5", "--prefs", prefs(), "--report", target}).code, 0);
    std::ifstream in(target);
    // Half a second at 60 frames a second is 30 frames.
    EXPECT_EQ(nlohmann::json::parse(in)["frames"], 30);
    // The folder for the report does not exist. The command line itself is valid, zero seconds
    // included, so the code is 1 for a failed write, not 2.
    EXPECT_EQ(run({"--headless", "--seconds", "0", "--prefs", prefs(), "--report",
                   (dir / "no/such/dir/r.json").string()})
                  .code,
              1);
}

TEST_F(AppTest, AudioOutRecordsTheRunAsAWavFileTheSameOnEveryRun) {
    const std::string wav = (dir / "run.wav").string();
    const std::vector<std::string> args = {"--headless", "--seconds",   "1.5", "--prefs",
                                           prefs(),      "--audio-out", wav};
    // Reads the recording afresh at each call, since the second run writes to the same path.
    auto bytes = [&] {
        std::ifstream in(wav, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    ASSERT_EQ(run(args).code, 0);
    const std::string first = bytes();
    // A 44-byte header, then 1.5 seconds times 48000 samples, 72000 in all, at two bytes each:
    // 144044 bytes.
    EXPECT_EQ(first.size(), 44u + 2u * 72000u) << "16-bit mono at 48 kHz, as long as the run";
    EXPECT_EQ(first.substr(0, 4), "RIFF");
    ASSERT_EQ(run(args).code, 0);
    EXPECT_EQ(bytes(), first);

    const Result bad = run({"--headless", "--seconds", "0.1", "--prefs", prefs(), "--audio-out",
                            (dir / "no/such/dir/run.wav").string()});
    EXPECT_EQ(bad.code, 1);
    EXPECT_NE(bad.err.find("cannot write the audio to"), std::string::npos) << bad.err;
}

// The trace of a run: a block per frame, every active object with its pose as float bits, and the
// same bytes on every run of the same inputs.
TEST_F(AppTest, TraceWritesEveryFrameTheSameOnEveryRun) {
    const std::string trace = (dir / "run.trace").string();
    const std::vector<std::string> args = {"--headless", "--autoplay", "--seconds", "3",
                                           "--prefs",    prefs(),      "--trace",   trace};
    // Reads the whole trace as it is on disk; called after each run, as both write to the same
    // file.
    auto text = [&] {
        std::ifstream in(trace, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    ASSERT_EQ(run(args).code, 0);
    const std::string first = text();
    // Searching backwards from position 0 can match only at the start, so this tests the prefix.
    // The bits 3c888889 are the float nearest 1/60, the time after one frame.
    EXPECT_EQ(first.rfind("frame 1 t 3c888889 random ", 0), 0u) << first.substr(0, 80);
    // The bits 40400000 are 3.0 as a float: 180 frames at 60 a second. The leading newline ties
    // the match to the start of a line.
    EXPECT_NE(first.find("\nframe 180 t 40400000 random "), std::string::npos);
    // Together with the line above, this fixes the last frame at exactly 180.
    EXPECT_EQ(first.find("\nframe 181 "), std::string::npos);
    EXPECT_NE(first.find("\nCrowdCtrl p "), std::string::npos);
    EXPECT_NE(first.find(" v "), std::string::npos) << "rigid bodies carry their velocities";
    // The save is an input as well. Autoplay may have changed it during the first run, so the
    // second must also start without one.
    fs::remove(prefs());
    ASSERT_EQ(run(args).code, 0);
    EXPECT_EQ(text(), first);

    const Result bad = run({"--headless", "--seconds", "0.1", "--prefs", prefs(), "--trace",
                            (dir / "no/such/dir/run.trace").string()});
    EXPECT_EQ(bad.code, 1);
    EXPECT_NE(bad.err.find("cannot write the trace to"), std::string::npos) << bad.err;
}

}  // namespace

namespace {

TEST_F(AppTest, LevelFoldersAreCheckedBeforeAnyRun) {
    const Result missing = run({"--headless", "--levels", (dir / "none").string()});
    EXPECT_EQ(missing.code, 1);
    EXPECT_NE(missing.err.find("levels.json"), std::string::npos) << missing.err;
    // Without --levels the check covers the folder the program uses by default, so a broken level
    // there fails this test.
    const Result shipped = run({"--check-levels"});
    EXPECT_EQ(shipped.code, 0) << shipped.err;
}

TEST_F(AppTest, GeneratedLevelsAreOrdinaryLevelFilesThatPassTheCheck) {
    const fs::path out = dir / "made";
    // Two levels are asked for and numbering starts at 31. The given seed, 3, is the one printed
    // for the first of them.
    const Result made = run({"--generate", "2", "--seed", "3", "--levels-out", out.string()});
    ASSERT_EQ(made.code, 0) << made.err;
    EXPECT_NE(made.out.find("Endless31.json: level 31, seed 3"), std::string::npos) << made.out;
    EXPECT_NE(made.out.find("Endless32.json: level 32"), std::string::npos) << made.out;
    // The list must name just the two new files, in level order, as a later run finds its levels
    // through it.
    std::ifstream list(out / "levels.json");
    EXPECT_EQ(nlohmann::json::parse(list)["levels"],
              nlohmann::json::array({"Endless31.json", "Endless32.json"}));
    // Feeds the generated folder back in through the ordinary --levels option, so the files pass
    // the same check as any other level folder.
    const Result check = run({"--check-levels", "--levels", out.string()});
    EXPECT_EQ(check.code, 0) << check.err;
    // A file where the folder should be is named, and nothing is written.
    const Result blocked = run({"--generate", "1", "--levels-out", file("taken", "x")});
    EXPECT_EQ(blocked.code, 1);
    EXPECT_NE(blocked.err.find("cannot make the folder"), std::string::npos) << blocked.err;
}

TEST_F(AppTest, PastTheLastLevelTheGameMakesLevelsAndTheSaveMakesThemAgain) {
    // Plays eight seconds on the save as it stands and returns the report. Each call rewrites
    // run.txt, while the save carries over from one call to the next.
    auto play = [&](const std::string& script) {
        const Result r = run({"--headless", "--prefs", prefs(), "--seconds", "8", "--report", "-", "--script",
                              file("run.txt", script)});
        // An ASSERT cannot be used here because it returns nothing and the lambda returns a value.
        // After a failed run, parsing an empty report throws, which still fails the test.
        EXPECT_EQ(r.code, 0) << r.err;
        return nlohmann::json::parse(r.out);
    };
    // An old save past the campaign, from before the game made levels: it reads, and plays a
    // made level of its number.
    file("prefs.json", R"({"LevelNum": 31, "initPeopleNum": 7, "TotalMoney": 5})");
    // Into the water at once, then the restart: the same made level again.
    const nlohmann::json first = play("0.5 tap start\n+1 aim 6 2\n6.5 tap restart\n");
    // One load comes from starting the game and the other from the restart tap.
    ASSERT_EQ(first["levelsLoaded"].size(), 2u) << first.dump(2);
    for (const auto& loaded : first["levelsLoaded"]) {
        EXPECT_EQ(loaded["number"], 31);
        EXPECT_EQ(loaded["name"], "Endless31");
        EXPECT_EQ(loaded["crowdAskedFor"], 7);
    }
    // The number, crowd and seed are stored together, as all three are needed to build the same
    // level again.
    EXPECT_EQ(first["prefs"]["MadeLevelNum"], 31);
    EXPECT_EQ(first["prefs"]["MadeLevelCrowd"], 7);
    const std::string seed = first["prefs"]["MadeLevelSeed"];
    // The next start of the game makes the same level from the save's seed, for the crowd it was
    // made for even though the player has more now.
    nlohmann::json save = first["prefs"];
    // Raises the player's crowd from 7 to 9 but leaves the stored MadeLevelCrowd at 7, so the next
    // run shows which of the two the level is built for.
    save["initPeopleNum"] = 9;
    file("prefs.json", save.dump());
    // The empty script gives no input, so the first level loaded depends on the save alone.
    const nlohmann::json again = play("");
    EXPECT_EQ(again["levelsLoaded"][0]["name"], "Endless31");
    EXPECT_EQ(again["levelsLoaded"][0]["crowdAskedFor"], 7);
    // An unchanged seed shows that the level was rebuilt from the save and not drawn anew.
    EXPECT_EQ(again["prefs"]["MadeLevelSeed"], seed);
}

}  // namespace
