#pragma once
// The tariff signals of a meter type: the weight of each signal column in a
// switching time's value, and the switching-time limits of its calendar.
#include <cstdint>
#include <vector>

#include "platform/CString.h"

class DD_Helper;

namespace tou {

// Weights of the signal columns 1..S, in order.
std::vector<std::uint32_t> signalWeights(const DD_Helper& dd);
// As signalWeights; none without a meter (then columnWeight doubles).
std::vector<std::uint32_t> signalWeightsOf(const DD_Helper* dd);
// The bits a signal value may carry: the sum of the weights.
std::uint32_t signalMask(const DD_Helper& dd);
// The titles of the signal columns of the day tables and the emergency
// list (oka: the meter's EXTTYPE is "oka"; no meter: the other types).
std::vector<CString> signalNames(const DD_Helper* dd, bool oka);
// The weight of signal column `column` (0-based) among the weights.
std::uint32_t columnWeight(const std::vector<std::uint32_t>& weights, int column);
// Switching times in all day tables together.
int totalSwitchingTimeLimit(const DD_Helper& dd);

} // namespace tou
