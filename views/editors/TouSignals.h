#pragma once
// The tariff signals of a meter type: the weight of each signal column in a
// switching time's value, and the switching-time limits of its calendar.
#include <cstdint>
#include <vector>

class DD_Helper;

namespace tou {

// Weights of the signal columns 1..S, in order.
std::vector<std::uint32_t> signalWeights(const DD_Helper& dd);
// The bits a signal value may carry: the sum of the weights.
std::uint32_t signalMask(const DD_Helper& dd);
// Switching times in all day tables together.
int totalSwitchingTimeLimit(const DD_Helper& dd);

} // namespace tou
