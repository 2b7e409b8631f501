#include "viewmodelcat/resourcemodelbased/monitors/MonitorThresholds.h"

#include <cmath>
#include <cstdlib>
#include <limits>

namespace monitorThreshold {

std::int64_t truncated(double value)
{
    if (std::isnan(value))
        return 0;
    constexpr double kHighest = 9.2233720368547748e18; // the first double above INT64_MAX
    if (value >= kHighest)
        return std::numeric_limits<std::int64_t>::max();
    if (value <= -kHighest)
        return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(value);
}

std::uint64_t truncatedUnsigned(double value)
{
    if (std::isnan(value) || value <= 0)
        return 0;
    constexpr double kHighest = 1.8446744073709552e19;
    if (value >= kHighest)
        return std::numeric_limits<std::uint64_t>::max();
    return static_cast<std::uint64_t>(value);
}

std::int64_t rounded(double value)
{
    return truncated(value + 0.5);
}

std::int64_t fromPercent(double percent, double base)
{
    return rounded(percent * base / 100.0);
}

std::int64_t toPercent(double threshold, double base)
{
    return base == 0 ? 0 : rounded(threshold * 100.0 / base);
}

namespace {

// value × 10^exponent; a negative exponent divides by the exact power, so
// that no rounding error of 10^-n costs a unit at the truncation.
double timesPowerOfTen(double value, int exponent)
{
    const double power = std::pow(10.0, std::abs(exponent));
    return exponent < 0 ? value / power : value * power;
}

} // namespace

std::uint64_t toScaled(double threshold, int exponent, bool round)
{
    const double scaled = timesPowerOfTen(threshold, -exponent) / 100.0;
    return truncatedUnsigned(round ? scaled + 0.5 : scaled);
}

std::uint64_t fromScaled(double scaled, int exponent)
{
    return truncatedUnsigned(timesPowerOfTen(scaled * 100.0, exponent));
}

} // namespace monitorThreshold
