// Damaged and hostile level files: the loader must answer each with a level or a LevelError of
// well-formed lines, never a crash, another exception, or unbounded work.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

#include <nlohmann/json.hpp>

#include "levels/LevelLoader.h"

using namespace sl;

namespace {

// Uses every kind of field, so damage can land anywhere in the format.
const std::string kValid = R"({
  "name": "Fuzz",
  "crowd": { "mouseSpeed": 1.6, "jumpRadius": 9, "interval": 0.6, "curve": [[0, 0], [0.4, 0.7], [1, 1]] },
  "stones": [
    { "at": [0, 0, 0], "radius": 2.2, "places": [[0, 0, 0], [1, 0, 0], [0, 0, 1]] },
    { "at": [1.5, 0, 7], "radius": 2.0, "places": 10, "enemies": 3 },
    { "at": [-1, 0, 14], "radius": 2.0, "places": 10, "archers": 2, "findRadius": 6 },
    { "at": [0, 0, 21], "radius": 2.4, "places": 14, "recruits": 4 }
  ],
  "doors": [
    { "at": [0, 1.5, 3.5], "op": "+", "value": 5, "size": [2.4, 2.4] },
    { "group": [ { "at": [-1.2, 1.5, 10.5], "op": "×", "value": 2, "moving": true, "right": false, "travel": 3 },
                 { "at": [ 1.2, 1.5, 10.5], "op": "÷", "value": 3 } ] }
  ],
  "obstacles": [ { "kind": "lift", "at": [0, 1.5, 17.5], "low": 0.7, "high": 2.8 },
                 { "kind": "swing", "at": [0, 1, 24.5], "angle": 90 } ],
  "finish": { "at": [0, 0, 30], "radius": 5, "places": 80, "boss": { "hp": 25 } }
})";

// Empty when the outcome is acceptable, else what was wrong with it. Any exception other than
// LevelError escapes and fails the test with its message.
std::string badOutcome(const std::string& text, bool mustFail = false) {
    try {
        // A text that still parses is a good outcome unless the caller demands a refusal: a
        // mutation may well leave a valid level, while a cut-off file never is one.
        parseLevel(text, "fuzz.json");
        if (mustFail) return "accepted";
    } catch (const LevelError& e) {
        if (e.lines().empty()) return "LevelError without lines";
        for (const std::string& line : e.lines()) {
            // rfind with position 0 matches only at the start of the line, so this is a "starts
            // with" test.
            if (line.rfind("fuzz.json: ", 0) != 0) return "line without the file name: " + line;
            // Catches damaged input echoed raw into a message, such as a newline that would split
            // the line in two. Without the cast, bytes from 0x80 up would be negative where char
            // is signed, and the UTF-8 of "÷" would count as control characters.
            for (char c : line)
                if (static_cast<unsigned char>(c) < 0x20) return "control character in: " + line;
        }
    }
    return {};
}

}  // namespace

// The base for the other tests: if this text were refused, every prefix would be too, for the
// wrong reason, and the mutations would hardly get past that first fault.
TEST(LevelFuzz, TheValidFileLoads) {
    EXPECT_NO_THROW(parseLevel(kValid, "fuzz.json"));
}

TEST(LevelFuzz, EveryPrefixOfAValidFileIsRefused) {
    // Runs from the empty text to the text without its last byte. That byte is the brace closing
    // the outer object, so each prefix is incomplete JSON. Some of them also cut "×" or "÷" in the
    // middle of its two bytes.
    for (std::size_t n = 0; n < kValid.size(); ++n) {
        const std::string bad = badOutcome(kValid.substr(0, n), /*mustFail=*/true);
        ASSERT_EQ(bad, "") << "prefix of " << n << " bytes";
    }
}

// Damage to the bytes mostly breaks the syntax: this is where the JSON reader is tried.
TEST(LevelFuzz, SeededByteMutations) {
    // Mostly characters that mean something in JSON, so that an edit often gets past the first
    // token. The last two bytes are broken UTF-8: 0xff is never valid, and 0xc3 needs a second
    // byte after it.
    const std::string alphabet = "{}[],:\"0123456789.-+eE ntruefalsxyz/\\~\n\x7f\xff\xc3";
    // The seed is fixed, so a mutant number from a failure message leads to the same text when the
    // test is run again.
    std::mt19937 random(20240611u);
    auto below = [&](std::size_t n) { return static_cast<std::size_t>(random() % n); };
    for (int mutant = 0; mutant < 3000; ++mutant) {
        std::string text = kValid;
        const std::size_t edits = 1 + below(4);
        for (std::size_t e = 0; e < edits; ++e) {
            // Drawn from the current length, which earlier edits may have changed. Four erasures
            // take at most 32 bytes, so the text cannot become empty and below() never divides by
            // zero.
            const std::size_t at = below(text.size());
            const char c =
                below(4) == 0 ? static_cast<char>(random() & 0xff) : alphabet[below(alphabet.size())];
            switch (below(4)) {
                case 0:
                    text[at] = c;
                    break;
                case 1:
                    text.insert(at, 1, c);
                    break;
                case 2:
                    // Near the end of the text, erase simply stops there, and so does substr in
                    // the copying case, so the lengths need no check.
                    text.erase(at, 1 + below(8));
                    break;
                default:  // a copied slice: duplicated keys, fields in the wrong object
                    text.insert(below(text.size()), text.substr(at, 1 + below(40)));
                    break;
            }
        }
        const std::string bad = badOutcome(text);
        ASSERT_EQ(bad, "") << "mutant " << mutant << ":\n" << text;
    }
}

// Damage to the values keeps the syntax and reaches every field check instead.
TEST(LevelFuzz, SeededValueMutations) {
    using nlohmann::json;
    const json valid = json::parse(kValid);
    std::vector<json::json_pointer> paths;  // every value of the file, containers too
    // A lambda has no name to call itself by, so it is passed in as `self`. A container is
    // recorded before its contents: first the root with its empty pointer, then /crowd,
    // /crowd/curve, /crowd/curve/0 and so on.
    auto collect = [&](auto& self, const json& value, const json::json_pointer& at) -> void {
        paths.push_back(at);
        if (value.is_object())
            for (const auto& [key, item] : value.items()) self(self, item, at / key);
        if (value.is_array())
            for (std::size_t i = 0; i < value.size(); ++i) self(self, value[i], at / i);
    };
    collect(collect, valid, json::json_pointer());
    // Wrong types, empty containers and numbers at the extremes, with 501 just above the limit of
    // 500. The nested braces make JSON too: {0, 0} becomes an array, {{"hp", 0}} an object with
    // one key.
    const std::vector<json> values = {0,
                                      -1,
                                      2.5,
                                      1e308,
                                      -1e308,
                                      501,
                                      18446744073709551615u,
                                      "x",
                                      "",
                                      "÷",
                                      "swing",
                                      nullptr,
                                      true,
                                      json::array(),
                                      json::object(),
                                      {0, 0},
                                      {0, 0, 0},
                                      {{"hp", 0}},
                                      {{"group", json::array()}}};

    std::mt19937 random(20240612u);
    auto below = [&](std::size_t n) { return static_cast<std::size_t>(random() % n); };
    for (int mutant = 0; mutant < 2000; ++mutant) {
        json text = valid;
        const std::size_t edits = 1 + below(3);
        for (std::size_t e = 0; e < edits; ++e) {
            const json::json_pointer& at = paths[below(paths.size())];
            // An earlier edit may have removed this value or replaced a container above it. The
            // edit is then dropped, so a mutant can have fewer changes than were drawn.
            if (!text.contains(at)) continue;
            // Three edits in four replace the value and the rest remove it. The root has no parent
            // to be removed from, so it is always replaced.
            if (below(4) != 0 || at.empty()) {
                text[at] = values[below(values.size())];
            } else {
                // An object loses the key. In an array the last part of the pointer is an index
                // kept as text, hence stoul, and the later items move up.
                json& parent = text[at.parent_pointer()];
                if (parent.is_object())
                    parent.erase(at.back());
                else
                    parent.erase(static_cast<std::size_t>(std::stoul(at.back())));
            }
        }
        const std::string bad = badOutcome(text.dump());
        ASSERT_EQ(bad, "") << "mutant " << mutant << ":\n" << text.dump();
    }
}

TEST(LevelFuzz, HostileSizesAreRefusedCheaply) {
    const std::string stones = R"("stones": [{"at": [0, 0, 0]}], "finish": {"at": [0, 0, 8], "enemies": 1})";
    struct Case {
        const char* about;
        std::string text;
        std::string firstLine;
    };
    // The nesting is balanced, so only the unknown key is at fault. The largest unsigned 64-bit
    // number must not turn into -1 and slip under the limit of 500. Long input is quoted in part:
    // 48 characters of a key, 32 of a string or number. The last text, one byte too long, is all
    // blanks and no valid JSON, yet its size is what gets reported.
    const std::vector<Case> cases = {
        {"deep nesting",
         R"({"name": "T", )" + stones + R"(, "x": )" + std::string(100000, '[') + std::string(100000, ']') +
             "}",
         "fuzz.json: /x: unknown field"},
        {"a flood of places",
         R"({"name": "T", "stones": [{"at": [0, 0, 0], "places": [)" +
             [] {
                 std::string s = "[0, 0, 0]";
                 // Each added entry brings its own comma, which makes 20001 places with the first.
                 for (int i = 0; i < 20000; ++i) s += ", [0, 0, 0]";
                 return s;
             }() +
             R"(]}], "finish": {"at": [0, 0, 8], "enemies": 1}})",
         "fuzz.json: /stones/0/places: must list at most 500 places"},
        {"a huge whole number", R"({"name": "T", )" + stones + R"(, "doors": [{"at": [0, 1, 2], "op": "+",
                                "value": 18446744073709551615}]})",
         "fuzz.json: /doors/0/value: must be at most 500"},
        {"a very long key", R"({"name": "T", )" + stones + R"(, ")" + std::string(100000, 'k') + R"(": 1})",
         "fuzz.json: /" + std::string(48, 'k') + "...: unknown field"},
        {"a string left open", R"({"name": "T)" + std::string(5000, 'w') + "\n}",
         "fuzz.json: line 2, column 0: syntax error while parsing value - invalid string: control character "
         "U+000A (LF) must be escaped to \\u000A or \\n; last read: '\"T" +
             std::string(30, 'w') + "...' (5010 bytes)"},
        {"a number of thousands of digits", R"({"name": "T", "stones": [1)" + std::string(5000, '2') + "]}",
         "fuzz.json: line 1, column 5026: number overflow parsing '1" + std::string(31, '2') +
             "...' (5001 bytes)"},
        {"over the size limit", std::string(kMaxLevelFileBytes + 1, ' '),
         "fuzz.json: is larger than 1024 KiB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.about);
        try {
            parseLevel(c.text, "fuzz.json");
            ADD_FAILURE() << "no error";
        } catch (const LevelError& e) {
            // Only the first line is compared. at() throws if there is none, so an empty
            // LevelError fails the test instead of reading past the end.
            EXPECT_EQ(e.lines().at(0), c.firstLine);
        }
    }
}
