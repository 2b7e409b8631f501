#pragma once
// Value moves shared by the converters: a value read once from one
// strategy and written to the strategies of a side in order, stopping
// after the first write that fails.
#include <cmath>
#include <cstdint>
#include <limits>

#include "base/TByValueList.h"
#include "lpmconvertercat/strategies/ElementAccessStrategy.h"

namespace converterValues {

bool writeNumber(const TByValueList<ElementAccessStrategy>& targets, double value);
bool writeString(const TByValueList<ElementAccessStrategy>& targets, const CString& text);
// Reads the source as a number when it is numeric, else as a text, and
// writes it to every target; false when the read or a write failed.
bool copyToAll(ElementAccessStrategy& source, const TByValueList<ElementAccessStrategy>& targets);
// The same into one target.
bool copyTo(ElementAccessStrategy& source, ElementAccessStrategy& target, bool numeric);
// A number truncated toward zero into the 32-bit range.
std::int32_t toInt32(long double value);
// A number truncated toward zero and clamped into the range of Integer;
// NaN gives 0. A cast of an out-of-range double is undefined.
template <class Integer>
Integer clampTo(double value)
{
    if (std::isnan(value))
        return 0;
    const double t = std::trunc(value);
    if (t <= static_cast<double>(std::numeric_limits<Integer>::min()))
        return std::numeric_limits<Integer>::min();
    if (t >= static_cast<double>(std::numeric_limits<Integer>::max()))
        return std::numeric_limits<Integer>::max();
    return static_cast<Integer>(t);
}

} // namespace converterValues
