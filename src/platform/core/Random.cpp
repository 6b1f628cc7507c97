/*
 * Expands one seed into four state words that next() steps; the other draws build on next(), so
 * each result depends on how many steps came before.
 */
#include "platform/core/Random.h"

#include <utility>

namespace sl {
namespace {

std::uint64_t splitmix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

std::uint64_t rotl(std::uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

}  // namespace

void Random::reseed(std::uint64_t seed) {
    // splitmix advances seed through its reference, so each word differs.
    for (auto& s : s_) s = splitmix(seed);
}

// xoshiro256** — small, fast and well distributed.
std::uint64_t Random::next() {
    const std::uint64_t result = rotl(s_[1] * 5, 7) * 9;
    const std::uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = rotl(s_[3], 45);
    return result;
}

int Random::range(int a, int b) {
    if (a > b) std::swap(a, b);
    // Widened before subtracting, since b - a can overflow an int: the full int range gives a span
    // of 2^32.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a) + 1;
    // Rejection keeps every value equally likely.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    std::uint64_t r;
    do r = next();
    while (r >= limit);
    return static_cast<int>(a + static_cast<std::int64_t>(r % span));
}

int Random::rangeExclusive(int a, int b) {
    // An empty range returns without advancing the sequence.
    return b <= a ? a : range(a, b - 1);
}

float Random::value() {
    // The top 24 bits fit a float exactly, so the largest result is 16777215/16777216.
    return static_cast<float>(next() >> 40) * (1.0f / 16777216.0f);
}

float Random::range(float a, float b) {
    return a + (b - a) * value();
}

}  // namespace sl
