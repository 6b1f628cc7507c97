// The input-script parser: what good scripts turn into, and the message for each kind of bad line.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/Script.h"

using namespace sl;

namespace sl {
// Readable failures for the tables below.
void PrintTo(const ScriptCommand& c, std::ostream* os) {
    *os << "line " << c.line << ": " << c.time << " " << scriptCommandName(c.kind) << " (" << c.point.x
        << ", " << c.point.y << ") " << keyName(c.key) << " '" << c.name << "'";
}
}  // namespace sl

namespace {

using K = ScriptCommandKind;

// Builds the expected result for a command with a point, or for "quit" with the point 0, 0. Key::A
// and the empty name fill the fields such a command does not use. Lines count from 1.
ScriptCommand cmd(double time, K kind, glm::vec2 point, int line) {
    return {time, kind, point, Key::A, "", line};
}
// The same for a key press, whose point stays at 0, 0.
ScriptCommand keyCmd(double time, Key key, int line) {
    return {time, K::Key, {0, 0}, key, "", line};
}
// The same for a tap, which carries the name of a button and no position.
ScriptCommand tapCmd(double time, std::string name, int line) {
    return {time, K::Tap, {0, 0}, Key::A, name, line};
}

// Each row pairs a script with the full list of commands it must give. The relative-time row adds
// up as 0.5, then 0.5 + 0.25 = 0.75, then 0.75 + 0 = 0.75, so two commands may share a time. Its
// line numbers still count the blank and comment lines, since messages must point into the real
// file.
TEST(Script, GoodScriptsParse) {
    const struct {
        const char* text;
        std::vector<ScriptCommand> commands;
    } cases[] = {
        {"", {}},
        {"\n  \n# only a comment\n\t\n", {}},
        {"0 press 10 20", {cmd(0, K::Press, {10, 20}, 1)}},
        {"0.5 move -3.5 1e3\n1 release 0 0",
         {cmd(0.5, K::Move, {-3.5f, 1000}, 1), cmd(1, K::Release, {0, 0}, 2)}},
        {"1.5 aim 0.5 -12 # aim at the second stone", {cmd(1.5, K::Aim, {0.5f, -12}, 1)}},
        {"2 key Escape\n2 key a\n2 key SPACE",
         {keyCmd(2, Key::Escape, 1), keyCmd(2, Key::A, 2), keyCmd(2, Key::Space, 3)}},
        {"0.2 tap start\n0.2 tap SettingBtn", {tapCmd(0.2, "start", 1), tapCmd(0.2, "SettingBtn", 2)}},
        {"3 quit", {cmd(3, K::Quit, {0, 0}, 1)}},
        // Relative times add up from the previous line, blank and comment lines do not count.
        {"+0.5 press 1 1\n\n# pause\n+0.25 move 2 2\n+0 release 3 3\n4 quit",
         {cmd(0.5, K::Press, {1, 1}, 1), cmd(0.75, K::Move, {2, 2}, 4), cmd(0.75, K::Release, {3, 3}, 5),
          cmd(4, K::Quit, {0, 0}, 6)}},
        // Tabs, CRLF line ends, a comment glued to the last word, no newline at the end.
        {"\t1\tpress\t5  6\r\n2 quit#done", {cmd(1, K::Press, {5, 6}, 1), cmd(2, K::Quit, {0, 0}, 2)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Parsing takes the text itself; "run.txt" is just the name used in messages, and no such
        // file is needed.
        EXPECT_EQ(parseScript(c.text, "run.txt"), c.commands);
    }
}

// Each row holds one faulty script and the exact message for it. Command names must match in case,
// so 'Press' is unknown, while the keys 'a' and 'SPACE' are accepted above. 1e39 is refused as a
// coordinate because it exceeds the float range, though a double could hold it; 1e999 exceeds even
// a double and is refused as a time. Readable UTF-8 such as the accented letter stays as it is,
// whereas control characters, the text direction override and stray bytes are escaped.
TEST(Script, BadLinesNameFileLineAndFault) {
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"0 press 1 2\n\n0.5 jmup", "run.txt:3: unknown command 'jmup'"},
        {"0 Press 1 2", "run.txt:1: unknown command 'Press'"},
        {"0 press 1", "run.txt:1: 'press' needs X Y"},
        {"0 aim", "run.txt:1: 'aim' needs X Z"},
        {"0 key", "run.txt:1: 'key' needs K"},
        {"0 tap # no name", "run.txt:1: 'tap' needs NAME"},
        {"0 press 1 2 3", "run.txt:1: unexpected '3' after 'press X Y'"},
        {"0 quit now", "run.txt:1: unexpected 'now' after 'quit'"},
        {"0 tap start button", "run.txt:1: unexpected 'button' after 'tap NAME'"},
        {"0 press ten 2", "run.txt:1: 'press' X must be a number, got 'ten'"},
        {"0 move 1 2px", "run.txt:1: 'move' Y must be a number, got '2px'"},
        {"0 aim 0x10 2", "run.txt:1: 'aim' X must be a number, got '0x10'"},
        {"0 release nan 2", "run.txt:1: 'release' X must be a finite number, got 'nan'"},
        {"0 aim 1 -inf", "run.txt:1: 'aim' Z must be a finite number, got '-inf'"},
        {"0 press 1e39 0", "run.txt:1: 'press' X must be a finite number, got '1e39'"},
        {"press 1 2", "run.txt:1: missing time before 'press'"},
        {"soon press 1 2", "run.txt:1: bad time 'soon' (seconds, or +SECONDS after the previous line)"},
        {"1s quit", "run.txt:1: bad time '1s' (seconds, or +SECONDS after the previous line)"},
        {"+ quit", "run.txt:1: bad time '+' (seconds, or +SECONDS after the previous line)"},
        {"0.5", "run.txt:1: missing command after the time"},
        {"-1 quit", "run.txt:1: time must not be negative, got '-1'"},
        {"+-0.5 quit", "run.txt:1: time must not be negative, got '+-0.5'"},
        {"inf quit", "run.txt:1: time must be a finite number, got 'inf'"},
        {"1e999 quit", "run.txt:1: time must be a finite number, got '1e999'"},
        {"2 press 1 1\n1.5 release 1 1",
         "run.txt:2: time '1.5' is earlier than the previous line's 2 (times must not go backwards)"},
        {"0 key F1", "run.txt:1: unknown key 'F1' (keys: A to Z, Escape, Space)"},
        {"0 key Esc", "run.txt:1: unknown key 'Esc' (keys: A to Z, Escape, Space)"},
        // Echoed words are quoted with what a terminal would act on escaped, and cut.
        {"0 \x1b[2Jclear", "run.txt:1: unknown command '\\x1b[2Jclear'"},
        {"0 it\xe2\x80\xae"
         "evil",
         "run.txt:1: unknown command 'it\\xe2\\x80\\xaeevil'"},
        {"0 caf\xc3\xa9 \xff", "run.txt:1: unknown command 'caf\xc3\xa9'"},
        {"0 key \xff\\'", "run.txt:1: unknown key '\\xff\\\\\\'' (keys: A to Z, Escape, Space)"},
        {"0 press 1 2 \x7f\r", "run.txt:1: unexpected '\\x7f' after 'press X Y'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            parseScript(c.text, "run.txt");
            // Reached only when the parser accepts the bad script. It records the failure without
            // throwing, so the remaining rows still run.
            ADD_FAILURE() << "no error";
        } catch (const ScriptError& e) {
            // Compares the whole text, so file name, line number and wording are all fixed here.
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

TEST(Script, OddBytesAndSizes) {
    // A NUL inside a word is shown, not taken for the end of the message.
    try {
        // The length of 7 is given because a string built from the bare literal would end at the
        // NUL and hold only "0 ju".
        parseScript(std::string("0 ju\0mp", 7), "run.txt");
        ADD_FAILURE() << "no error";
    } catch (const ScriptError& e) {
        // The bytes after the NUL are still in the message, so neither the parser nor the error
        // text stopped at it.
        EXPECT_EQ(std::string(e.what()), "run.txt:1: unknown command 'ju\\x00mp'");
    }
    // A long word is cut to a few dozen bytes and its length told.
    const std::string word(kMaxScriptLineBytes - 2, 'w');
    try {
        // The time, the space and the word together fill the line to exactly the limit. The line
        // itself is therefore accepted, and the error is about the unknown word.
        parseScript("0 " + word, "run.txt");
        ADD_FAILURE() << "no error";
    } catch (const ScriptError& e) {
        const std::string message = e.what();
        // The word alone has 4094 bytes, so a message this short shows that it was cut.
        EXPECT_LT(message.size(), 120u) << message;
        // The three bytes are an ellipsis in UTF-8, set before the closing quote, with the full
        // length of the word after it.
        EXPECT_NE(message.find("\xe2\x80\xa6' (" + std::to_string(word.size()) + " bytes)"),
                  std::string::npos)
            << message;
    }
    // A line beyond the limit is refused whatever it holds.
    EXPECT_THROW(parseScript("0 quit\n0 tap " + std::string(kMaxScriptLineBytes, 'x'), "run.txt"),
                 ScriptError);
    // The excess is all comment, yet the line is refused: the limit applies to the raw line,
    // before comments are dropped. "0 quit #" has 8 bytes, and 8 + 4096 gives the 4104 in the
    // message.
    try {
        parseScript("0 quit #" + std::string(kMaxScriptLineBytes, '#'), "run.txt");
        ADD_FAILURE() << "no error";
    } catch (const ScriptError& e) {
        EXPECT_EQ(std::string(e.what()), "run.txt:1: line longer than 4096 bytes (4104)");
    }
    // A byte order mark opens the file, as some editors write it; elsewhere it is a stray byte.
    EXPECT_EQ(parseScript("\xef\xbb\xbf"
                          "1 quit\n",
                          "run.txt"),
              (std::vector<ScriptCommand>{cmd(1, K::Quit, {0, 0}, 1)}));
    // The same three bytes on the second line make its time unreadable. The literal is split after
    // them because a hex escape would otherwise take the following 1 as one more digit.
    EXPECT_THROW(parseScript("0 quit\n\xef\xbb\xbf"
                             "1 quit\n",
                             "run.txt"),
                 ScriptError);
}

// A folder for the tests that read real files. Its name holds only the process id, so the tests of
// one process use the same path in turn, each removing it at the end.
struct ScriptFile : ::testing::Test {
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("stoneleap-script-" + std::to_string(::getpid()));
    // An existing folder is no error here, so one left by an earlier process does not stop the
    // test.
    void SetUp() override { std::filesystem::create_directories(dir); }
    void TearDown() override { std::filesystem::remove_all(dir); }
};

TEST_F(ScriptFile, LoadsAFileAndNamesItInErrors) {
    const auto good = dir / "good.txt";
    // The temporary stream closes at the end of the statement, so the text is on disk before it is
    // loaded.
    std::ofstream(good) << "0.5 tap start\n+1 quit\n";
    // The second time is relative: 0.5 + 1 = 1.5.
    EXPECT_EQ(loadScript(good),
              (std::vector<ScriptCommand>{tapCmd(0.5, "start", 1), cmd(1.5, K::Quit, {0, 0}, 2)}));

    const auto bad = dir / "bad.txt";
    std::ofstream(bad) << "0 quit\n1 jump\n";
    // The inner handler checks the message, which EXPECT_THROW alone cannot do.
    EXPECT_THROW(
        try { loadScript(bad); } catch (const ScriptError& e) {
            EXPECT_EQ(std::string(e.what()), bad.string() + ":2: unknown command 'jump'");
            // Passes the error on to the outer check, which would otherwise report that nothing
            // was thrown.
            throw;
        },
        ScriptError);

    // A path that does not exist and one that is a folder must both end in a ScriptError, not in
    // an empty script.
    for (const auto& unreadable : {dir / "missing.txt", dir}) {
        try {
            loadScript(unreadable);
            ADD_FAILURE() << "no error for " << unreadable;
        } catch (const ScriptError& e) {
            // Compares only the start of the message: the path and the general fault. The reason
            // that follows is left open.
            EXPECT_EQ(std::string(e.what()).rfind(unreadable.string() + ": cannot read the script", 0), 0u)
                << e.what();
        }
    }
}

}  // namespace

namespace {

// Only regular files are read: a pipe without a writer would hang the start, a device could give
// bytes for ever. Each is refused at once, saying what it is.
TEST_F(ScriptFile, OnlyRegularFilesOfBoundedSizeAreRead) {
    const auto pipe = dir / "pipe.txt";
    // No process ever opens this pipe for writing, so the test finishes only if the loader refuses
    // it without waiting for data.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    const auto large = dir / "large.txt";
    // Starts with a valid command, so the size alone can be the reason for the refusal.
    std::ofstream(large) << "0 quit\n";
    // Extends the file to one byte over the limit with zero bytes, which saves writing 16 MiB of
    // text.
    std::filesystem::resize_file(large, kMaxScriptBytes + 1);
    // A file name may hold an escape and a bell character, which a terminal would act on if the
    // message printed them raw.
    const auto strange = dir / "a\x1b]0;title\x07.txt";
    // The command is unknown on purpose: the file has to load and then fail, so that its name
    // appears in an error.
    std::ofstream(strange) << "0 jump\n";
    const struct {
        std::filesystem::path path;
        std::string message;
    } cases[] = {
        {dir, dir.string() + ": cannot read the script: it is a folder, not a regular file"},
        {pipe, pipe.string() + ": cannot read the script: it is a named pipe, not a regular file"},
        {large, large.string() + ": cannot read the script: longer than 16 MiB"},
        {strange, dir.string() + "/a\\x1b]0;title\\x07.txt:1: unknown command 'jump'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.string());
        try {
            loadScript(c.path);
            ADD_FAILURE() << "no error";
        } catch (const ScriptError& e) {
            // In the last row the file is opened by its real name, while the message shows that
            // name with the two control characters escaped.
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

}  // namespace
