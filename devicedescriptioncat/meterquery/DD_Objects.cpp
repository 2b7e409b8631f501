// Operations on single objects: lookup, state, activation, the filters of
// the object-list expansion, the unit of a measured quantity and a few
// direct part accesses.
#include <algorithm>
#include <vector>

#include "base/Conversion.h"
#include "base/StringList.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/DD_HelperTables.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "devicedescriptioncat/ObjectGroup.h"
#include "devicedescriptioncat/meterquery/DD_Activation.h"
#include "devicedescriptioncat/meterquery/DD_Designation.h"
#include "devicedescriptioncat/meterquery/DD_Objects.h"
#include "devicedescriptioncat/meterquery/DD_PartReader.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaArray.h"
#include "meterinterfacecat/morivacat/MorivaAttribute.h"
#include "meterinterfacecat/morivacat/MorivaIntegers.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "meterinterfacecat/morivacat/MorivaObject.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"

namespace {

// Twelve hex digits, two for each of the six octets. The third octet "7F" is what
// isDynamicNameActive looks for, so an object carrying this name reads as inactive.
constexpr const char* kInactiveLogicalName = "00007F000000";

// One row maps a Processing value to a unit. A kind that is in no row and has no rule of its own
// in getQuantityUnit ends with an empty unit.
struct KindUnit {
    std::int64_t kind;
    const char* unit;
};
// Units of media 1 to 3 by kind; 13 and 15 depend on more (below).
constexpr KindUnit kKindUnits[] = {{1, "W"},   {6, "W"},   {8, "W"},  {10, "W"}, {11, "W"}, {12, "W"},
                                   {14, "W"},  {2, "var"}, {7, "var"}, {9, "var"}, {3, "VA"}};

} // namespace

MorivaObject* DD_Objects::findObject(const CString& name) const
{
    return m_helper.getDeviceDescription() != nullptr ? m_helper.getDeviceDescription()->findObjectByName(name)
                                                      : nullptr;
}

MorivaNumValue* DD_Objects::getObjectStatePart(MorivaObject* object)
{
    return ObjectGroup::getStatePart(object);
}

// Switches the state and the logical name together. The state part is fetched first, so an object
// without one is left untouched and reported as false.
bool DD_Objects::setObjectActive(MorivaObject* object, bool active)
{
    MorivaNumValue* state = getObjectStatePart(object);
    if (state == nullptr)
        return false;
    const MorivaAttribute* attribute = object->findAttribute("DynamicName");
    auto* dynamicName = attribute != nullptr ? dynamic_cast<MorivaVisibleString*>(attribute->getValuePart()) : nullptr;
    if (dynamicName != nullptr) {
        // The availability check is skipped to get the real code even for an object that counts as
        // unavailable now. If no complete code can be formed, the name stays as it is in both
        // directions, while the state is still switched and the result is true.
        const CString logicalName = getObisCode(object->getName(), true, true);
        if (!logicalName.IsEmpty())
            dynamicName->setValue(active ? logicalName : CString(kInactiveLogicalName));
    }
    state->setValue64(active ? 1 : 0);
    return true;
}

// An entry that names a group stands for its objects, taken in group order; any other entry is
// looked up as a single object.
bool DD_Objects::setObjectsActiveFlag(const CString& list, bool active)
{
    const StringList items(list, ",", true);
    bool result = true;
    for (int i = 0; i < items.getCount(); ++i) {
        const CString item = items.getAt(i);
        if (const ObjectGroup* group = m_helper.getObjectGroup(item)) {
            // A group after a failure is left as it is.
            for (int j = 0; result && j < group->getObjectCount(); ++j)
                result = setObjectActive(group->getObject(j), active);
            continue;
        }
        result = setObjectActive(findObject(item), active);
    }
    return result;
}

// Works on the first operand only, so "$MQT01+MQT02" is judged by MQT01. The medium is tested
// before the kind, so a medium of 6, 7 or 8 gives its unit even when Processing cannot be read.
CString DD_Objects::getQuantityUnit(CString name) const
{
    name.Remove('$');
    name = StringList(name, "+", true).getAt(0);
    const CString code = name.Left(3);
    if (code != "MQT" && code != "MQE")
        return CString();
    std::int64_t medium = 1;
    std::int64_t kind = 0;
    // The first two of the twelve digits are the medium, read as hex: a name starting with "08"
    // gives 8 and so "m3". Without a twelve-digit name the medium stays 1 and the kind decides.
    const std::optional<CString> logicalName = m_parts.readText(name + ".DynamicNameERT.0");
    if (logicalName && logicalName->GetLength() == 12)
        medium = stringToInt("0x" + logicalName->Left(2));
    if (const std::optional<std::int64_t> processing = m_parts.readNumber(name + ".Processing.0"))
        kind = *processing;
    if (medium == 6)
        return "J";
    if (medium == 7 || medium == 8)
        return "m3";
    if (medium < 1 || medium > 3)
        return CString();
    for (const KindUnit& entry : kKindUnits)
        if (entry.kind == kind)
            return entry.unit;
    if (kind == 13)
        return m_helper.isFamilyPQR() ? "W" : "var";
    // Kind 15 does not fix the unit by itself, so the object index does: 43 gives "W", 45 gives
    // "var", and an index outside 41 to 46 falls through to the empty result.
    if (kind == 15) {
        const int index = m_helper.getObjectIndex(name);
        if (index == 41 || index == 43 || index == 44)
            return "W";
        if (index == 42 || index == 45 || index == 46)
            return "var";
    }
    return CString();
}

bool DD_Objects::isObjectStateOne(const CString& name) const
{
    const MorivaNumValue* state = getObjectStatePart(findObject(name));
    return state != nullptr && state->getValue64() == 1;
}

bool DD_Objects::hasDynamicNameText(const CString& name) const
{
    // Starts as null and is dereferenced only after getDynamicNamePart has reported success.
    MorivaVisibleString* part = nullptr;
    return getDynamicNamePart(findObject(name), part) && !part->getValue().IsEmpty();
}

// Asks for the third octet, characters 4 and 5. "0100010800FF" has "01" there and is active,
// "00007F000000" has "7F" and is not. A name that is not twelve characters long counts as
// inactive.
bool DD_Objects::isDynamicNameActive(const CString& name) const
{
    const CString logicalName = m_helper.activation().getStoredOrDerivedLogicalName(name);
    return logicalName.GetLength() == 12 && logicalName.Mid(4, 2) != "7F";
}

bool DD_Objects::isFourQuadrantQuantity(CString name) const
{
    name.Remove('$');
    if (name.Left(3) != "MQT")
        return false;
    // With a summation channel these two quantities are judged by the second quantity of their
    // register, MQT11 by that of ERT11. If that text is missing or empty, the quantity's own parts
    // are read.
    if (m_helper.designation().hasSummationChannel() && (name == "MQT11" || name == "MQT12")) {
        const CString other = m_parts.readText((name == "MQT11" ? "ERT11" : "ERT12") + CString(".MeasuredQuantity2.0"))
                                  .value_or(CString());
        if (!other.IsEmpty())
            name = other;
    }
    // A part that cannot be read counts as 0, which fails the test below.
    const std::int64_t quadrants = m_parts.readNumber(name + ".Quadrants.0").value_or(0);
    const std::int64_t operation = m_parts.readNumber(name + ".QuadrantOperation.0").value_or(0);
    return quadrants == 15 && (operation == 1 || operation == 2);
}

// Filters only the "ERG" entries; others pass unchanged. With sources 2 for ERG01 and 5 for ERG02,
// "ERT01,ERG01,ERG02" becomes "ERT01,ERG01," for aboveThree false and "ERT01,ERG02," for true.
void DD_Objects::keepRegistersByResetSource(CString& list, bool aboveThree) const
{
    if (list.Find("ERG") < 0)
        return;
    const StringList items(list, ",", true);
    CString kept;
    for (int i = 0; i < items.getCount(); ++i) {
        const CString item = items.getAt(i);
        if (item.Left(3) == "ERG") {
            // A register whose reset source cannot be read is dropped in both modes.
            const std::optional<std::int64_t> source = m_parts.readNumber(item + ".ResetSourceSelection.0");
            if (!source || (aboveThree ? *source <= 3 : *source >= 4))
                continue;
        }
        // A rebuilt list ends with a comma, whereas the early return above leaves the caller's
        // text as it was.
        kept += item + ",";
    }
    list = kept;
}

void DD_Objects::keepRegistersResetSourceBelow4(CString& list) const
{
    keepRegistersByResetSource(list, false);
}

void DD_Objects::keepRegistersResetSourceAbove3(CString& list) const
{
    keepRegistersByResetSource(list, true);
}

// The filter reads like "ERG_D$08|EPC_D$06". Either kind applies to ERG and EPC entries alike. The
// value is compared with characters 6 and 7 of the logical name, so "ERG_D$08" removes a register
// named "0100010800FF".
CString DD_Objects::removeRegistersByValueGroupD(CString list, const CString& filter) const
{
    if (filter.IsEmpty())
        return list;
    // The loop walks this split copy, so cutting names out of the list does not disturb it.
    const StringList original(list, ",", true);
    const StringList entries(filter, "|", true);
    for (int e = 0; e < entries.getCount(); ++e) {
        const StringList entry(entries.getAt(e), "$", false);
        const CString kind = entry.getAt(0);
        if (kind != "ERG_D" && kind != "EPC_D")
            continue;
        const CString value = entry.getAt(1);
        for (int i = 0; i < original.getCount(); ++i) {
            const CString item = original.getAt(i);
            if (item.GetLength() <= 4 || (item.Left(3) != "ERG" && item.Left(3) != "EPC"))
                continue;
            const CString logicalName = m_parts.readText(item.Left(5) + ".DynamicName.0").value_or(CString());
            if (logicalName.GetLength() == 12 && logicalName.Mid(6, 2) == value)
                list.Replace(item, "");
        }
    }
    // Removed names leave their commas behind. Repeating until nothing is replaced shrinks longer
    // runs too; a single comma at the start or end stays.
    while (list.Replace(",,", ",") > 0) {
    }
    return list;
}

// Returns false for a path without a part, since each cast of null fails. Text that does not
// convert leaves the old number in place.
bool DD_Objects::setPartFromText(const CString& path, const CString& text)
{
    MorivaPart* part = m_parts.findPart(path);
    if (auto* visible = dynamic_cast<MorivaVisibleString*>(part)) {
        visible->setValue(text);
        return true;
    }
    bool ok = false;
    // Tested before the general numeric case, so that these parts are converted as signed 32-bit
    // numbers instead of through the unsigned 64-bit conversion below.
    if (auto* int32 = dynamic_cast<MorivaInt32*>(part)) {
        const std::int32_t value = convertToInt32(text, ok);
        if (ok)
            int32->setValue64(value);
        return ok;
    }
    if (auto* number = dynamic_cast<MorivaNumValue*>(part)) {
        const std::uint64_t value = convertToUInt64(text, ok);
        if (ok)
            number->setValue64(static_cast<std::int64_t>(value));
        return ok;
    }
    return false;
}

CString DD_Objects::getMeasuredQuantityText(CString name, int which) const
{
    name.Remove('$');
    if (name.Left(3) != "ERT")
        return CString();
    CString path;
    path.Format("%s.MeasuredQuantity%d.0", name.GetString(), which);
    return m_parts.readText(path).value_or(CString());
}

CString DD_Objects::getMeasuredQuantity1(const CString& name) const
{
    return getMeasuredQuantityText(name, 1);
}

CString DD_Objects::getMeasuredQuantity2(const CString& name) const
{
    return getMeasuredQuantityText(name, 2);
}

CString DD_Objects::getMeasuredQuantity3(const CString& name) const
{
    return getMeasuredQuantityText(name, 3);
}

// Only the length is checked, not the group. Both parts must be readable and at least one filled,
// so one empty quantity leaves a bare comma, as in ",MQT05".
CString DD_Objects::getQuantityRegisters(CString quantity) const
{
    quantity.Remove('$');
    if (quantity.GetLength() != 5)
        return CString();
    const CString registerName = "ERT" + quantity.Right(2);
    const std::optional<CString> second = m_parts.readText(registerName + ".MeasuredQuantity2.0");
    const std::optional<CString> third = m_parts.readText(registerName + ".MeasuredQuantity3.0");
    if (!second || !third || (second->IsEmpty() && third->IsEmpty()))
        return CString();
    return *second + "," + *third;
}

CString DD_Objects::getCapturedEnergyRegisters(const CString& profile, bool storedValues) const
{
    MorivaObject* object = findObject(profile);
    MorivaMember* member = object ? object->findMember("CaptureObjectList") : nullptr;
    auto* array = member ? dynamic_cast<MorivaArray*>(member->getValuePart()) : nullptr;
    if (!array)
        return CString();
    std::vector<CString> names;
    for (int i = 0; i < array->getValueCount(); ++i) {
        const auto* element = dynamic_cast<const MorivaVisibleString*>(array->getElement(i));
        // Cutting to five characters drops an attribute suffix: "ERT01-2" and "ERT01" both give
        // ERT01, which the search below then lists once.
        const CString name = element ? element->getValue().Left(5) : CString();
        const CString group = name.Left(3);
        if (name.GetLength() == 5 && (group == "ERT" || group == "ERG") &&
            std::find(names.begin(), names.end(), name) == names.end())
            names.push_back(name);
    }
    CString list;
    for (const CString& name : names)
        list += name + ",";
    // Must run before the last comma is cut, because the filter returns its entries with trailing
    // commas and may leave nothing at all.
    if (storedValues)
        keepRegistersResetSourceBelow4(list);
    if (!list.IsEmpty())
        list.Delete(list.GetLength() - 1);
    return list;
}

CString DD_Objects::getIdStringByName(const CString& name, const CString& option)
{
    return lookupIdString(findObject(name), option);
}

CString DD_Objects::getMurConfigId(int number) const
{
    CString path;
    // The zero is fixed, so the path fits one-digit numbers: 3 gives "MUR03.ConfigId.0".
    path.Format("MUR0%d.ConfigId.0", number);
    return m_parts.readText(path).value_or(CString());
}
