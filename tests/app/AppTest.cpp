// The program as a whole: command line, script, save file and report.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/App.h"

using namespace sl;

namespace fs = std::filesystem;

namespace {

struct Result {
    int code;
    std::string out, err;
};

Result run(std::vector<std::string> args) {
    std::ostringstream out, err;
    const int code = sl::runApp(args, out, err);
    return {code, out.str(), err.str()};
}

class AppTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir =
            fs::temp_directory_path() /
            ("stoneleap-app-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string file(const std::string& name, const std::string& content) {
        const fs::path p = dir / name;
        std::ofstream(p, std::ios::binary) << content;
        return p.string();
    }
    std::string prefs() const { return (dir / "prefs.json").string(); }
    fs::path dir;
};

TEST_F(AppTest, BadCommandLinesExitTwoWithOneLineReasonAndTheHint) {
    const std::vector<std::vector<std::string>> cases = {
        {"--bogus"},           {"--seed"},          {"--seed", "-3"},
        {"--seconds", "soon"}, {"--size", "10x10"}, {"--script", "a", "--autoplay"},
    };
    for (const auto& args : cases) {
        const Result r = run(args);
        EXPECT_EQ(r.code, 2) << args[0];
        EXPECT_EQ(r.err.substr(0, 11), "stoneleap: ") << r.err;
        EXPECT_NE(r.err.find("Try 'stoneleap --help'"), std::string::npos);
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 2) << r.err;
    }
}

TEST_F(AppTest, HelpAndVersion) {
    const Result help = run({"--help"});
    EXPECT_EQ(help.code, 0);
    for (const char* option : {"--headless", "--levels", "--prefs", "--seed", "--script", "--autoplay",
                               "--seconds", "--report", "--screenshot", "--size", "--check-levels", "--dev"})
        EXPECT_NE(help.out.find(option), std::string::npos) << option;
    EXPECT_EQ(run({"--version"}).out.substr(0, 10), "stoneleap ");
}

TEST_F(AppTest, HeadlessRunReportsValidJsonAndIsAPureFunctionOfItsInputs) {
    const std::string script = file("run.txt", "0.5 tap start\n1 key A\n+0.5 aim 1 6\n");
    const std::vector<std::string> args = {"--headless", "--seconds", "2",    "--seed",   "42", "--prefs",
                                           prefs(),      "--script",  script, "--report", "-"};
    const Result a = run(args), b = run(args);
    ASSERT_EQ(a.code, 0) << a.err;
    EXPECT_EQ(a.out, b.out);
    const auto report = nlohmann::json::parse(a.out);
    EXPECT_EQ(report["seed"], 42);
    EXPECT_EQ(report["frames"], 120);
    EXPECT_DOUBLE_EQ(report["time"].get<double>(), 2.0);
    EXPECT_EQ(report["gameState"], "Gaming");
    EXPECT_EQ(report["events"][0]["name"], "GameStart");
    EXPECT_TRUE(report["events"].is_array());
    EXPECT_TRUE(report["prefs"].is_object());
}

TEST_F(AppTest, QuitEndsTheRunAtItsTime) {
    const std::string script = file("quit.txt", "# stop early\n0.25 quit\n");
    const Result r = run({"--headless", "--prefs", prefs(), "--script", script, "--report", "-"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(nlohmann::json::parse(r.out)["frames"], 15);
}

TEST_F(AppTest, MalformedScriptExitsTwoNamingFileAndLineBeforeTheRun) {
    const std::string script = file("bad.txt", "0 press 1 2\n1 jmup\n");
    const Result r =
        run({"--headless", "--seconds", "1", "--prefs", prefs(), "--script", script, "--report", "-"});
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("bad.txt:2:"), std::string::npos) << r.err;
    EXPECT_TRUE(r.out.empty());
    EXPECT_EQ(run({"--headless", "--script", (dir / "missing.txt").string()}).code, 2);
}

TEST_F(AppTest, CorruptOrUnwritableSaveNeverStopsTheGame) {
    file("prefs.json", "{\"LevelNum\": 3,");
    Result r = run({"--headless", "--seconds", "0.1", "--prefs", prefs(), "--report", "-"});
    EXPECT_EQ(r.code, 0);
    EXPECT_TRUE(fs::exists(prefs() + ".corrupt"));
    const std::string underAFile = file("plain", "x") + "/prefs.json";
    r = run({"--headless", "--seconds", "0.1", "--prefs", underAFile, "--report", "-"});
    EXPECT_EQ(r.code, 0);
}

TEST_F(AppTest, ReportCanGoToAFile) {
    const std::string target = (dir / "report.json").string();
    ASSERT_EQ(run({"--headless", "--seconds", "0.5", "--prefs", prefs(), "--report", target}).code, 0);
    std::ifstream in(target);
    EXPECT_EQ(nlohmann::json::parse(in)["frames"], 30);
    EXPECT_EQ(run({"--headless", "--seconds", "0", "--prefs", prefs(), "--report",
                   (dir / "no/such/dir/r.json").string()})
                  .code,
              1);
}

}  // namespace

namespace {

TEST_F(AppTest, LevelFoldersAreCheckedBeforeAnyRun) {
    const Result missing = run({"--headless", "--levels", (dir / "none").string()});
    EXPECT_EQ(missing.code, 1);
    EXPECT_NE(missing.err.find("levels.json"), std::string::npos) << missing.err;
    const Result shipped = run({"--check-levels"});
    EXPECT_EQ(shipped.code, 0) << shipped.err;
}

}  // namespace
