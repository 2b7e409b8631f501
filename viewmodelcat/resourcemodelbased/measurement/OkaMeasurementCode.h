#pragma once
// The measurement code by which an Oka meter recognises what one of its
// measured quantities measures (I1, IE1, I2, I3, IE2, E2, E3), read from the
// quadrant mask with the quadrant operation or the reverse stop, and the
// numbers of the quantity's "Num" structure that go with it. The option
// tables of the Oka quantity forms are shared as well.
#include <cstdint>

#include "platform/CString.h"

class DeviceDescriptionBase;
class MorivaNumValue;

namespace okaMeasurementCode {

// Quadrant mask and operation joined by "|", phases, reverse stop.
inline constexpr const char* kQuadrantValues =
    "1|0~2|0~4|0~8|0~9|0~6|0~3|0~12|0~9|0~6|0~15|0~15|1~15|0~15|2~9|0~6|0~9|4";
inline constexpr const char* kQuadrantGroups =
    "0|1|2|3|4|5|10|11~0|1|2|3|6|7|12|13|14|15~8|9~4|5|10|11|16";
inline constexpr const char* kPhaseValues = "1~2~3~4";
inline constexpr const char* kPhaseGroups = "0|1|2|3~3";
inline constexpr const char* kReverseStopValues = "0~1~2";
inline constexpr const char* kReverseStopGroups = "0|1~0|1|2~2";

// Empty for a combination that has no code.
CString codeOf(std::int64_t mask, std::int64_t operation, std::int64_t reverseStop);
// The code of the named quantity: the own one from the parts the model
// bound, another from its three parts; empty for an empty name or when a
// part is missing.
CString codeOfQuantity(DeviceDescriptionBase* description, const CString& name, const CString& ownName,
                       const MorivaNumValue* mask, const MorivaNumValue* operation, const MorivaNumValue* reverseStop);

// Num element 0: 1 for "I1".
int firstNumber(const CString& code);
// Num element 1: 3 for I1, I2, E2, IE1; 5 for I3; 6 for E3; 4 for IE2.
int secondNumber(const CString& code);
// The label of a quantity that drives the LED: the text, a blank and the
// second word of the node's own one-line text.
CString ledLineText(const CString& ledText, const CString& oneLineText);
// The reverse stop that the mask and Num element 1 stand for.
int reverseStopFor(std::int64_t mask, std::int64_t secondNumber);
// The quadrant operation of a code: 1 for I1, 4 for IE2.
int operationFor(const CString& code);

} // namespace okaMeasurementCode
