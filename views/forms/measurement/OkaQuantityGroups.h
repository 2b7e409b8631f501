#pragma once
// The group choices the two Oka quantity forms share: which registrations
// the meter offers and which reverse stops a registration allows.
#include "platform/CString.h"

class DD_Helper;

namespace okaQuantityGroups {

// The item texts of the model's tables, in their value order.
inline constexpr const char* kProcessingTexts = "active energy~reactive energy~apparent energy~active energy";
inline constexpr const char* kRegistrationTexts =
    "QI~QII~QIII~QIV~+A (QI + QIV)~-A (QII + QIII)~+R (QI + QII)~-R (QIII + QIV)~+VA (QI + QIV)~"
    "-VA (QII + QIII)~|+A|+|-A|~|+A|-|-A|~|+R|+|-R|~|+R|-|-R|~R (QI + QIV)~R (QII + QIII)~+A per phase";
inline constexpr const char* kPhaseTexts = "L1~L2~L3~all phases";
inline constexpr const char* kReverseStopTexts = "over all phases (as ferraris)~per phase~none";

// 0 with reactive energy, else the active-only group 3.
int registrationGroup(const DD_Helper* helper);
// 0 with reactive energy, else 1.
int processingGroup(const DD_Helper* helper);
// "9|4" allows none (group 2); a first field 9 or 6 allows all (group 0).
int reverseStopGroup(const CString& registration);

} // namespace okaQuantityGroups
