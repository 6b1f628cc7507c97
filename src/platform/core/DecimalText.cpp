#include "platform/core/DecimalText.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

namespace sl {
namespace {

bool startsWithWord(const char* at, const char* last, const char* word) {
    const std::size_t n = std::strlen(word);
    if (static_cast<std::size_t>(last - at) < n) return false;
    for (std::size_t i = 0; i < n; ++i) {
        const char c = at[i];
        if ((c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c) != word[i]) return false;
    }
    return true;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

std::from_chars_result portableParseDecimal(const char* first, const char* last, double& value) {
    const char* at = first;
    const bool negative = at != last && *at == '-';
    if (negative) ++at;

    if (startsWithWord(at, last, "inf")) {
        at += startsWithWord(at, last, "infinity") ? 8 : 3;
        value = negative ? -HUGE_VAL : HUGE_VAL;
        return {at, std::errc()};
    }
    if (startsWithWord(at, last, "nan")) {
        at += 3;
        // "nan(chars)" takes the parenthesis only when it is closed.
        if (at != last && *at == '(') {
            const char* close = at + 1;
            while (close != last && (isDigit(*close) || *close == '_' || (*close >= 'a' && *close <= 'z') ||
                                     (*close >= 'A' && *close <= 'Z')))
                ++close;
            if (close != last && *close == ')') at = close + 1;
        }
        value = negative ? -std::nan("") : std::nan("");
        return {at, std::errc()};
    }

    const char* digitsStart = at;
    std::size_t digits = 0;
    while (at != last && isDigit(*at)) ++at, ++digits;
    if (at != last && *at == '.') {
        ++at;
        while (at != last && isDigit(*at)) ++at, ++digits;
    }
    if (digits == 0) return {first, std::errc::invalid_argument};
    // An exponent counts only with at least one digit; "1e" is the number 1 followed by "e".
    if (at != last && (*at == 'e' || *at == 'E')) {
        const char* exponent = at + 1;
        if (exponent != last && (*exponent == '+' || *exponent == '-')) ++exponent;
        if (exponent != last && isDigit(*exponent)) {
            while (exponent != last && isDigit(*exponent)) ++exponent;
            at = exponent;
        }
    }

    // strtod on exactly the matched text, which now holds nothing strtod reads differently.
    const std::string text(digitsStart, at);
    errno = 0;
    const double parsed = std::strtod(text.c_str(), nullptr);
    if (errno == ERANGE && std::isinf(parsed)) return {at, std::errc::result_out_of_range};
    value = negative ? -parsed : parsed;
    return {at, std::errc()};
}

std::to_chars_result portableFormatShortest(char* first, char* last, float value) {
    char text[64];
    int length = 0;
    if (std::isnan(value)) {
        length = std::snprintf(text, sizeof text, "%s", std::signbit(value) ? "-nan" : "nan");
    } else if (std::isinf(value)) {
        length = std::snprintf(text, sizeof text, "%s", value < 0 ? "-inf" : "inf");
    } else {
        // The fewest significant digits that read back as the same float (nine always do); their
        // correctly rounded value is the nearest such decimal, the one the standard picks.
        const double v = value;
        int digits = 1;
        char scientific[64];
        for (; digits <= 9; ++digits) {
            std::snprintf(scientific, sizeof scientific, "%.*e", digits - 1, v);
            if (std::strtof(scientific, nullptr) == value) break;
        }
        // Like the standard, the shorter of the scientific and the fixed spelling, fixed on a tie. A
        // fixed spelling of a number beyond those digits writes the float's exact whole value.
        const int exponent = std::atoi(std::strchr(scientific, 'e') + 1);
        char fixed[64];
        const int decimals = std::max(0, digits - 1 - exponent);
        std::snprintf(fixed, sizeof fixed, "%.*f", decimals, v);
        const char* shortest = std::strlen(fixed) <= std::strlen(scientific) ? fixed : scientific;
        length = std::snprintf(text, sizeof text, "%s", shortest);
    }
    if (length < 0 || length > last - first) return {last, std::errc::value_too_large};
    std::memcpy(first, text, static_cast<std::size_t>(length));
    return {first + length, std::errc()};
}

#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L

std::from_chars_result parseDecimal(const char* first, const char* last, double& value) {
    return std::from_chars(first, last, value, std::chars_format::general);
}

std::to_chars_result formatShortest(char* first, char* last, float value) {
    return std::to_chars(first, last, value);
}

#else

std::from_chars_result parseDecimal(const char* first, const char* last, double& value) {
    return portableParseDecimal(first, last, value);
}

std::to_chars_result formatShortest(char* first, char* last, float value) {
    return portableFormatShortest(first, last, value);
}

#endif

}  // namespace sl
