// Numbers shortened for the screen: in full up to 999, then three digits at most and a suffix,
// cut rather than rounded up.
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>

#include "screens/ShortNumber.h"

TEST(ShortNumber, ReadsAsTheGenreWritesIt) {
    const std::pair<std::int64_t, const char*> cases[] = {
        {0, "0"},
        {7, "7"},
        {999, "999"},
        {1000, "1K"},
        {1050, "1K"},
        {1234, "1.2K"},
        {12345, "12.3K"},
        {99999, "99.9K"},
        {123456, "123K"},
        {999999, "999K"},
        {1000000, "1M"},
        {4567890, "4.5M"},
        {1234567, "1.2M"},
        {856082017, "856M"},
        {2147483647, "2.1B"},
        {-1500, "-1.5K"},
        {-5, "-5"},
        {-2147483648LL, "-2.1B"},
        {INT64_MAX, "9223Q"},
        {INT64_MIN, "-9223Q"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(sl::shortNumber(value), text) << value;
}
