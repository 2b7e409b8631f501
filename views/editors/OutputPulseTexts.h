#pragma once
// The texts an output terminal's pulse editors derive from the pulse value
// v (unit-hours per impulse) and its inverse w (impulses per unit-hour).
#include <optional>

#include "platform/CString.h"

namespace outputPulse {

// The number the whole text stands for; none for an empty or partly
// numeric text.
std::optional<double> parseNumber(const CString& text);
// 1000 / v rounded; 0 without v or for 0.
int constantOf(std::optional<double> value);
// 1000 / v with six digits after the point when the value is what was
// typed, else 1000 * w; empty without the number it needs.
CString constantText(bool fromValue, std::optional<double> value, std::optional<double> inverse);
// v in nine characters: trailing zeros go, longer texts are cut, shorter
// ones padded in front.
CString valueText(std::optional<double> value);
// Why the pulse value typed is no value of nine characters of at most six
// places, which the meter holds, naming the places it may have; empty when
// it is one (or no number, which its range refuses).
inline constexpr unsigned kValueNotTakenTextId = 30588;
CString valueRefusal(const CString& typed);

} // namespace outputPulse
