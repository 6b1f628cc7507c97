// Numbers shortened for the screen: exact below 10 000, then three digits at most and a suffix;
// totals cut down, prices rounded up.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <tuple>

#include "screens/ShortNumber.h"

TEST(ShortNumber, TotalsAreExactBelowTenThousandAndCutDownAbove) {
    const std::tuple<std::int64_t, const char*, const char*> cases[] = {
        // value, as a total, as a price
        {0, "0", "0"},
        {7, "7", "7"},
        {999, "999", "999"},
        {1000, "1000", "1000"},
        {1950, "1950", "1950"},
        {1993, "1993", "1993"},
        {9999, "9999", "9999"},
        {10000, "10K", "10K"},
        {10001, "10K", "10.1K"},
        {12345, "12.3K", "12.4K"},
        {19950, "19.9K", "20K"},
        {99999, "99.9K", "100K"},
        {123456, "123K", "124K"},
        {999999, "999K", "1M"},
        {1000000, "1M", "1M"},
        {4567890, "4.5M", "4.6M"},
        {856082017, "856M", "857M"},
        {2147483647, "2.1B", "2.2B"},
        {3874204890, "3.8B", "3.9B"},
        {-1500, "-1500", "-1500"},
        {-19950, "-19.9K", "-19.9K"},
        {-2147483648LL, "-2.1B", "-2.1B"},
        {INT64_MAX, "9223Q", "9224Q"},
        {INT64_MIN, "-9223Q", "-9223Q"},
    };
    for (const auto& [value, total, price] : cases) {
        EXPECT_EQ(sl::shortNumber(value), total) << value;
        EXPECT_EQ(sl::shortPrice(value), price) << value;
    }
}

// The fault this guards: a price the wallet cannot pay read the same as the wallet ("1.9K" for
// 1 993 coins against a price of 1 950 shown as "$1.9K", the card grey).
TEST(ShortNumber, APriceAboveTheWalletNeverReadsAsTheWalletsFigure) {
    auto read = [](const std::string& text) {
        // The figure a player reads: digits, an optional tenth, a suffix.
        std::size_t used = 0;
        const double number = std::stod(text, &used);
        const std::string suffix = text.substr(used);
        double scale = 1;
        for (const char* s : {"K", "M", "B"}) {
            scale *= 1000;
            if (suffix == s) return number * scale;
        }
        return number;
    };
    for (std::int64_t wallet : {1950LL, 9998LL, 19899LL, 19950LL, 99990LL, 999000LL, 1049999LL, 2147483000LL})
        for (std::int64_t more : {1LL, 7LL, 49LL, 50LL, 99LL, 100LL, 999LL, 1000LL}) {
            const std::int64_t price = wallet + more;
            EXPECT_GT(read(sl::shortPrice(price)), read(sl::shortNumber(wallet))) << wallet << " " << price;
            EXPECT_GE(read(sl::shortPrice(price)), static_cast<double>(price)) << price;
            EXPECT_LE(read(sl::shortNumber(wallet)), static_cast<double>(wallet)) << wallet;
        }
}
