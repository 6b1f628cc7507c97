// What coins buy and what a won level pays: the prices of the two upgrades (a bigger starting crowd,
// more income per won level), the payout of a level, and the highest upgrade levels those prices
// allow. The start panel, the level-complete panel, the save's limits, the level checks and the
// tests all read them here.
#pragma once

#include <algorithm>
#include <cstdint>

#include "rules/ClampedInt.h"

namespace sl::economy {

// A fresh save: both upgrades at level 1 (a crowd of one), each at its first price.
inline constexpr int kFirstLevel = 1;
inline constexpr int kFirstIncomePrice = 15;
inline constexpr int kFirstCrowdPrice = 10;

// Buying income takes the level to `newLevel` and raises the price by twice that level, so level L
// costs L² + L + 13.
constexpr int incomePriceAfter(int price, int newLevel) {
    return ClampedInt::add(price, ClampedInt::mul(2, newLevel));
}

// Buying a bigger starting crowd triples the price, so level L costs 10 × 3^(L − 1).
constexpr int crowdPriceAfter(int price) {
    return ClampedInt::mul(price, 3);
}

// A price that has reached the top of the range is out of reach: it stopped rising there, and the
// level it would buy would cost more than any int can hold.
constexpr bool onSale(int price) {
    return price < ClampedInt::Max;
}

// The highest level the purchases reach from a fresh save: the one at which the price, raised by
// `priceAfter(price, newLevel)`, leaves the range.
template <class PriceAfter>
constexpr int highestLevel(int firstPrice, PriceAfter priceAfter) {
    int level = kFirstLevel;
    for (int price = firstPrice; onSale(price);) price = priceAfter(price, ++level);
    return level;
}

inline constexpr int kHighestIncomeLevel = highestLevel(kFirstIncomePrice, incomePriceAfter);
inline constexpr int kHighestCrowdLevel =
    highestLevel(kFirstCrowdPrice, [](int price, int) { return crowdPriceAfter(price); });

// A won level pays `coinsEach` for every member left (drawn once for the whole crowd, from
// kFewestCoinsEach to kMostCoinsEach) and `incomeLevel` more for every member past the first. A win
// never costs coins: with nobody left (the boss fell to the last member as it was struck) it pays
// nothing, where the formula alone would take the income level away.
inline constexpr int kFewestCoinsEach = 3;
inline constexpr int kMostCoinsEach = 4;

constexpr int levelPayout(int survivors, int coinsEach, int incomeLevel) {
    return ClampedInt::clamp(std::max<std::int64_t>(
        0, std::int64_t{survivors} * coinsEach + std::int64_t{incomeLevel} * (std::int64_t{survivors} - 1)));
}

}  // namespace sl::economy
