#pragma once
// What the display, primary-value and losses models share: binding a list
// of paths all or nothing, texts of numbers that never read "inf" or "nan",
// and decimal texts read without a detour through binary fractions.
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/CString.h"

class DeviceDescriptionBase;
class ModelInfo;
class MorivaNumValue;
class MorivaPart;

namespace measurementParts {

// The parts of the paths in their order; empty unless every path resolves
// (unresolved references are traced by the model info).
std::vector<MorivaPart*> resolveAll(DeviceDescriptionBase* description, const std::vector<CString>& paths);
// The name of the node's object; empty past the end.
CString objectName(const ModelInfo* info, int index);

// Writes only a different value, so that a write the model sees again
// ends there; nothing without the part.
void setIfChanged(MorivaNumValue* part, std::int64_t value);

// The low bits of a number part as a signed value; 0 without the part.
std::int16_t low16(const MorivaPart* part);

// "%.<decimals>f"; a value that is not finite gives "0".
CString fixed(double value, int decimals);
// The same, with trailing zeros and then a trailing point removed.
CString trimmedFixed(double value, int decimals);
// Removes trailing zeros and a trailing point of a text that has a point.
CString trimZeros(CString text);

// A "0" per digit before the point, then the point (also without fraction
// digits when asked) and a "0" per fraction digit; counts from meter parts
// are bounded to 0 to 15.
CString digitPattern(std::int64_t digits, std::int64_t fractionDigits, bool pointAlways);

// One print line of the losses groups: a tab, the first label, a tab, the
// second, a tab, the value, a blank and the unit.
CString printLine(const CString& label1, const CString& label2, const CString& value, const CString& unit,
                  bool newline);

// A decimal text ("-3.279", "0.29", "12") in hundredths, the digits behind
// the second decimal cut off; nothing for any other text or a value that
// does not fit 16 bits.
std::optional<std::int16_t> hundredthsOf(const CString& text);
// A finite number read from the text as strtod does, or nothing.
std::optional<double> finiteOf(const CString& text);

} // namespace measurementParts
