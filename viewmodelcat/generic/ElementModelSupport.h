#pragma once
// Small pieces that the element models over meta-model parts share.
#include "base/Conversion.h"
#include "platform/CString.h"

class DeviceDescription;
class ModelInfo;
class MorivaPart;
class NodeModel;

namespace elementModels {

// Without a poster: the model hears the part on the notifying thread.
void observe(MorivaPart* part, NodeModel* model);
// Not marked touched; nothing for a null part.
void addPart(ModelInfo& info, MorivaPart* part);
CString withoutTabs(CString text);
// Field 1 of an element specification: "min:max" (exactly two pieces once
// the empty ones are dropped) is a range, anything else a text limit.
bool splitRange(const CString& field, CString& low, CString& high);
// The characters' codes as "%02X" digits, and back (empty when the digits
// are not an even number of hex digits).
CString textToHex(const CString& text);
CString hexToText(const CString& hex);
// Two hex digits a byte; what does not decode ends the bytes.
ByteArray leadingHexBytes(const CString& text);
// The characters as bytes, one each.
ByteArray textBytes(const CString& text);

// Whether the document's dates are Jalali: its description's header has
// "CalendarBase" "Jalaali" (any case); without a description the setting
// "CalendarBase" of "ZuraViv" is 1 (any other value is Gregorian).
bool holdsJalaliDates(DeviceDescription* description);
// The description of the document the node lies in (the nearest view
// model's above it); null for a node in none.
DeviceDescription* documentDescription(const NodeModel* node);

} // namespace elementModels
