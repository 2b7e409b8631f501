#pragma once
// What the set-up of the meter's ports and that of the communication unit's
// share: the baud-rate codes (0 = 300 up to 7 = 57600 baud) with their option
// groups, the inter-character time-out codes, and the lines of their prints.
#include <cstdint>

#include "platform/CString.h"

class ResourceViewModel;

namespace communicationPort {

// The option groups of the baud-rate codes: 0 = {300}; 1 + s (s = 0..4) the
// codes s..4; 6 + s (s = 0..7) s..7; 14 = {1200}; 15 + s (s = 0..5) s..5;
// 21 + s (s = 0..6) s..6.
inline constexpr const char* kBaudRateValues = "0~1~2~3~4~5~6~7";
inline constexpr const char* kBaudRateGroups =
    "0~0|1|2|3|4~1|2|3|4~2|3|4~3|4~4~0|1|2|3|4|5|6|7~1|2|3|4|5|6|7~2|3|4|5|6|7~3|4|5|6|7~4|5|6|7~5|6|7~6|7~7~1~"
    "0|1|2|3|4|5~1|2|3|4|5~2|3|4|5~3|4|5~4|5~5~0|1|2|3|4|5|6~1|2|3|4|5|6~2|3|4|5|6~3|4|5|6~4|5|6~5|6~6";

// The texts both prints name.
namespace text {
enum : unsigned {
    kStartRate = 14651,
    kMaxRate = 14652,
    kRate = 14653,
    kAutodetect = 14654,
    kIec62056 = 14655,
    kDlmsHdlc = 14656,
    kInitialProtocol = 14657,
    kMBusMode = 14744,
    kSlave = 14745,
    kTimeout = 14766,
    kCs = 14854,
    kRs232 = 14855,
    kRs485 = 14856,
    kIec60870 = 14861,
    kHandshake = 14952,
    kCts = 14954,
    kDtr = 14955,
    kIecProtection = 15226,
    kHdlcProtection = 15227,
    kAccessProtection = 15228,
};
} // namespace text

// "Out of Range", "Baud", "enabled", "disabled".
inline constexpr unsigned kOutOfRangeTextId = 14513;
inline constexpr unsigned kBaudTextId = 14658;
inline constexpr unsigned kEnabledTextId = 14780;
inline constexpr unsigned kDisabledTextId = 14781;

// "300" … "57600"; text 14513 for any other code.
CString baudRateText(const ResourceViewModel& model, std::int64_t code);
// The rate and " Baud".
CString rateWithUnit(const ResourceViewModel& model, std::int64_t code);
// "1.5 s" … "10 s"; text 14513 for any other code.
CString interCharacterTimeoutText(const ResourceViewModel& model, std::int64_t code);
// "enabled" for 1, "disabled" for anything else.
unsigned stateTextId(std::int64_t value);

// One print line: the texts of the label and the value by number (none for
// 0), then the given value text; "\t%s\t\t%s%s", or "\t\t%s\t%s%s" indented,
// after a line end with newLine.
CString formatPrintLine(const ResourceViewModel& model, bool newLine, unsigned labelId, unsigned valueId,
                        const CString& valueText, bool indent);

} // namespace communicationPort
