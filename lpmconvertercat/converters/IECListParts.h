#pragma once
// What the IEC display and readout list converters share: the edited list
// of entry texts, the code table between entry texts and codes, and the
// meter's octet string of codes.
#include <vector>

#include "base/Conversion.h"
#include "base/TByValueList.h"
#include "platform/CString.h"

class AccessOStr;
class AccessRefMAP;
class ElementAccessStrategy;
class MorivaArray;
class MorivaAttribute;
class MorivaOctetString;

namespace iecList {

struct Sides {
    AccessRefMAP* codes = nullptr;
    MorivaAttribute* attribute = nullptr;
    MorivaArray* list = nullptr;
    AccessOStr* physicalStrategy = nullptr;
    MorivaOctetString* physical = nullptr;
};

// The strategies of one direction: codes and list at the given left
// positions, the octet string first on the right. False when one is
// missing or of another class.
bool takeStrategies(const TByValueList<ElementAccessStrategy>& left, int listPosition,
                    const TByValueList<ElementAccessStrategy>& right, Sides& sides);
// False when the list or the octet string is missing.
bool takeParts(Sides& sides);
// The entry texts of the list without their "$"; elements that are no
// visible strings are left out.
std::vector<CString> entryTexts(MorivaArray& list);
// The entry's code byte (the table's default for an unknown text).
BYTE codeOf(const AccessRefMAP& codes, const CString& entry);
// Puts the names into the list from the start, cuts it to what was
// written and marks the attribute when the list changed.
void writeBack(const std::vector<CString>& names, Sides& sides);

} // namespace iecList
