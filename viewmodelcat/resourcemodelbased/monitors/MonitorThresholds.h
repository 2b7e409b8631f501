#pragma once
// The arithmetic the threshold monitors share: a threshold as a percentage
// of the value that 100 % stands for and back, the 16.16 fixed-point
// percentages, and the scaled thresholds the meter keeps beside the plain
// ones from firmware B40 (in units of 10^e, the plain ones in hundredths of
// that unit). Nothing here is undefined: a result that is no finite number
// or does not fit is 0 or the nearest bound.
#include <cstdint>

namespace monitorThreshold {

// 1.0 in 16.16 fixed point.
inline constexpr double kFixedPointOne = 65536.0;

// Towards zero, within the 64-bit range; 0 for what is no number.
std::int64_t truncated(double value);
// The same, negative values giving 0.
std::uint64_t truncatedUnsigned(double value);
// value + 0.5, truncated: the rounding of every monitor conversion.
std::int64_t rounded(double value);

// p % of base (p × base / 100, rounded).
std::int64_t fromPercent(double percent, double base);
// The percentage a threshold is of base, rounded; 0 for a base of 0.
std::int64_t toPercent(double threshold, double base);

// threshold / 10^e / 100, optionally rounded.
std::uint64_t toScaled(double threshold, int exponent, bool round);
// scaled × 100 × 10^e, truncated.
std::uint64_t fromScaled(double scaled, int exponent);

} // namespace monitorThreshold
