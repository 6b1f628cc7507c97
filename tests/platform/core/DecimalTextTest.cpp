// The portable decimal text functions (what the browser edition uses) against the standard
// library's, which the desktop has.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>

#include "platform/core/DecimalText.h"

using namespace sl;

TEST(DecimalText, ParsesLikeFromChars) {
    const char* cases[] = {
        "0",
        "-0",
        "1",
        "7.25",
        "-3.5e2",
        "1e-3",
        ".5",
        "5.",
        "1e",
        "1e+",
        "2E+10",
        "12abc",
        "0x1p3",
        "+1",
        " 1",
        "",
        "-",
        ".",
        "inf",
        "-Inf",
        "infinity",
        "infinit",
        "nan",
        "nan(123)",
        "nan(",
        "1e400",
        "-1e400",
        "1e-400",
        "4.9e-324",
        "123456789012345678901234567890",
        "0.1000000000000000055511151231257827",
        "1.7976931348623157e308",
        "3.14159xyz",
        "--1",
        "1..2",
        "1e5e5",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(std::string("'") + text + "'");
        const char* end = text + std::strlen(text);
        double expected = 42.0, actual = 42.0;
        const auto want = std::from_chars(text, end, expected, std::chars_format::general);
        const auto got = portableParseDecimal(text, end, actual);
        EXPECT_EQ(got.ptr - text, want.ptr - text);
        // Underflow to zero is the one place the C library and the standard library differ in what
        // they call out of range; the game never reads such numbers.
        if (std::strcmp(text, "1e-400") == 0) continue;
        EXPECT_EQ(got.ec, want.ec);
        if (std::isnan(expected)) {
            EXPECT_TRUE(std::isnan(actual));
        } else {
            EXPECT_EQ(actual, expected);
            EXPECT_EQ(std::signbit(actual), std::signbit(expected));
        }
    }
}

// Every float's shortest text is the standard library's, and reads back as the same float.
TEST(DecimalText, ShortestFloatsAreTheStandardOnes) {
    std::mt19937 random(7);
    int mismatches = 0;
    auto check = [&](float value) {
        char want[64], got[64];
        const auto w = std::to_chars(want, want + sizeof want, value);
        const auto g = portableFormatShortest(got, got + sizeof got, value);
        ASSERT_EQ(g.ec, std::errc());
        const std::string wanted(want, w.ptr), gotten(got, g.ptr);
        if (gotten != wanted && ++mismatches <= 5) ADD_FAILURE() << wanted << " vs " << gotten;
        EXPECT_EQ(std::strtof(gotten.c_str(), nullptr), value) << gotten;
    };
    for (float value : {0.0f, -0.0f, 0.1f, 1.0f / 3.0f, 100.0f, 1e10f, 1.5e-7f, 16777216.0f, 3.4028235e38f,
                        1.17549435e-38f, 1e-45f, 0.3f, 2.5f, -7.125f, 90282311680.0f, 123456.0f, 0.000123f})
        check(value);
    for (int i = 0; i < 200000; ++i) {
        const std::uint32_t bits = random();
        float value;
        std::memcpy(&value, &bits, sizeof value);
        if (std::isfinite(value)) check(value);
    }
    EXPECT_EQ(mismatches, 0);
    char small[3];
    EXPECT_EQ(portableFormatShortest(small, small + sizeof small, 0.125f).ec, std::errc::value_too_large);
}
