// Numbers as players of the genre read them on a small screen: in full below 10 000, then at most
// three digits and a suffix (12.3K, 456K, 4.5M, 2.1B).
//
// The two ways of cutting keep a price and a wallet honest beside each other: what the player has
// is cut down (999 999 reads 999K, never 1M), what something costs is rounded up (19 950 reads
// 20K, never 19.9K). So a price the wallet cannot pay never reads as the wallet's own figure or
// less, and below 10 000 both are exact.
#pragma once

#include <cstdint>
#include <string>

namespace sl {

// Cut towards zero: coin totals, payouts, levels.
std::string shortNumber(std::int64_t value);
// Rounded up: prices.
std::string shortPrice(std::int64_t value);

}  // namespace sl
