// The game's one seedable random generator. Same seed, same sequence, on every machine: the
// distributions are our own, not the standard library's implementation-defined ones.
#pragma once

#include <cstdint>

namespace sl {

class Random {
  public:
    explicit Random(std::uint64_t seed = 1) { reseed(seed); }

    void reseed(std::uint64_t seed);
    std::uint64_t next();

    // A whole number from a to b, both included (either order).
    int range(int a, int b);
    // A whole number from a up to but not including b; a when the range is empty.
    int rangeExclusive(int a, int b);
    // A number from a to b.
    float range(float a, float b);
    // A number from 0 up to but not including 1.
    float value();

  private:
    std::uint64_t s_[4];
};

}  // namespace sl
