#include "lpmconvertercat/converters/DisplayMAPConverter.h"

#include "base/StringList.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "devicedescriptioncat/meterquery/DD_Versions.h"
#include "lpmconvertercat/strategies/AccessAttribute.h"
#include "lpmconvertercat/strategies/AccessOStr.h"
#include "lpmconvertercat/strategies/StrategyTrace.h"
#include "meterinterfacecat/morivacat/MorivaArray.h"
#include "meterinterfacecat/morivacat/MorivaAttribute.h"
#include "meterinterfacecat/morivacat/MorivaObject.h"
#include "meterinterfacecat/morivacat/MorivaOctetString.h"
#include "meterinterfacecat/morivacat/MorivaPartFlags.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"

namespace {
constexpr const char* kDisplayMapSource = "lpmconvertercat\\displaymapconverter";
constexpr const char* kDisplayMapSorvikSource = "lpmconvertercat\\displaymapsorvikconverter";
constexpr std::uint16_t kMapStoredOffset = 0x3000;
constexpr std::uint16_t kResetStoredCode = 0x37E4;
constexpr std::uint16_t kResetStoredEntryCode = 2020;

struct MapSides {
    MorivaAttribute* attribute = nullptr;
    MorivaArray* array = nullptr;
    MorivaOctetString* physical = nullptr;
    CString listName;
};

// False when either strategy has the wrong class.
bool mapStrategies(const TByValueList<ElementAccessStrategy>& left, const TByValueList<ElementAccessStrategy>& right,
                   AccessAttribute*& logical, AccessOStr*& physical)
{
    logical = left.getCount() > 0 ? dynamic_cast<AccessAttribute*>(left.getAt(0)) : nullptr;
    physical = right.getCount() > 0 ? dynamic_cast<AccessOStr*>(right.getAt(0)) : nullptr;
    return logical != nullptr && physical != nullptr;
}

bool mapParts(AccessAttribute& logical, AccessOStr& physical, MapSides& sides)
{
    sides.attribute = logical.getAttributeAt(0);
    sides.array = sides.attribute != nullptr ? dynamic_cast<MorivaArray*>(sides.attribute->getValuePart()) : nullptr;
    sides.physical = dynamic_cast<MorivaOctetString*>(physical.getPartAt(0));
    if (sides.attribute != nullptr && sides.attribute->getObject() != nullptr)
        sides.listName = sides.attribute->getObject()->getName();
    return sides.array != nullptr && sides.physical != nullptr;
}
} // namespace

const char* DisplayMAPConverter::traceSource() const
{
    return kDisplayMapSource;
}

void DisplayMAPConverter::traceError(int line, const CString& rest) const
{
    const CString text = messagePrefix() + rest;
    strategyTrace::error(traceSource(), line, "%s", text.GetString());
}

bool DisplayMAPConverter::hasOpenEnd(int entries, const CString& listName) const
{
    if (entries != 8 || (listName != "DPL03" && listName != "DPL04"))
        return false;
    DeviceDescription* description = logicalDescription();
    DD_Helper* helper = description != nullptr ? description->getHelper() : nullptr;
    return helper != nullptr && helper->versions().isVersionB21Plus();
}

bool DisplayMAPConverter::setListElement(CString name, MorivaArray* array, int& index, bool stored)
{
    if (name.IsEmpty() || array == nullptr)
        return false;
    if (stored)
        name += "-SV";
    // getElement would grow the array: only existing elements are replaced.
    auto* element = index < array->getElementCount() ? dynamic_cast<MorivaVisibleString*>(array->getElement(index)) : nullptr;
    if (element != nullptr) {
        ++index;
        if (element->getValue() == name)
            return false;
        element->setValue(name);
        return true;
    }
    auto* created = new MorivaVisibleString;
    created->setValue(name);
    array->appendElement(created);
    ++index;
    return true;
}

bool DisplayMAPConverter::updatePhysicalPart()
{
    AccessAttribute* logical = nullptr;
    AccessOStr* physical = nullptr;
    if (!mapStrategies(m_left, m_right, logical, physical)) {
        traceError(__LINE__, "physical or logical strategy");
        return false;
    }
    const bool result = buildLinkMaps(true);
    MapSides sides;
    if (!mapParts(*logical, *physical, sides)) {
        traceError(__LINE__, "Invalid left or right part");
        return false;
    }
    ByteArray bytes;
    const int n = sides.array->getElementCount();
    for (int i = 0; i < n; ++i) {
        auto* element = dynamic_cast<MorivaVisibleString*>(sides.array->getElement(i));
        if (element == nullptr)
            continue;
        CString text = element->getValue();
        text.Remove('$');
        const StringList fields(entryText(text), "-", true);
        const CString name = fields.getCount() > 0 ? fields.getAt(0) : CString();
        const CString suffix = fields.getCount() > 1 ? fields.getAt(1) : CString();
        int code = 0;
        if (hasResetStoredRule() && name == "RST02" && suffix == "SV") {
            code = kResetStoredEntryCode;
        } else {
            code = getVirtualName(name);
            if (code < 0) {
                traceError(__LINE__, "VirtualName for " + name + " not found");
                continue;
            }
        }
        if (suffix == "SV")
            code += kMapStoredOffset;
        bytes.push_back(static_cast<BYTE>(code & 0xFF));
        bytes.push_back(static_cast<BYTE>((code >> 8) & 0xFF));
    }
    physical->setString(framedList(bytes, !hasOpenEnd(n, sides.listName)));
    return result;
}

bool DisplayMAPConverter::updateLogicalPart()
{
    AccessAttribute* logical = nullptr;
    AccessOStr* physical = nullptr;
    if (!mapStrategies(m_left, m_right, logical, physical)) {
        traceError(__LINE__, "physical or logical strategy");
        return false;
    }
    const bool result = buildLinkMaps(true);
    MapSides sides;
    if (!mapParts(*logical, *physical, sides)) {
        traceError(__LINE__, "Invalid left or right part");
        return false;
    }
    const ByteArray& bytes = sides.physical->getValue();
    if (bytes.size() < 4 || bytes.size() % 2 != 0) {
        traceError(__LINE__, "physical display list is too short");
        return false;
    }
    const size_t n = (bytes.size() - 4) / 2;
    int index = 0;
    bool changed = false;
    for (size_t i = 0; i < n; ++i) {
        const auto v = static_cast<std::uint16_t>(bytes[2 + 2 * i] | (bytes[3 + 2 * i] << 8));
        CString name;
        bool stored = false;
        if (hasResetStoredRule() && v == kResetStoredCode) {
            name = "RST02";
            stored = true;
        } else {
            stored = v > kMapStoredOffset;
            name = readName(getLogicalObjectName(stored ? static_cast<std::uint16_t>(v - kMapStoredOffset) : v), stored);
        }
        changed = setListElement(name, sides.array, index, stored) || changed;
    }
    // Cut to what was written: a code without a name leaves no stale
    // entry behind at the end.
    while (sides.array->getElementCount() > index)
        sides.array->deleteElement(index);
    if (changed) {
        sides.attribute->setTouched(true);
        sides.attribute->setFlagsDeep(MorivaPartFlags::P_MODIFIED, true);
    }
    return result;
}

const char* DisplayMAPSorvikConverter::traceSource() const
{
    return kDisplayMapSorvikSource;
}

CString DisplayMAPSorvikConverter::entryText(const CString& text) const
{
    return text == "GDO05-SV" ? CString("CLK01-SV") : text;
}

bool DisplayMAPSorvikConverter::hasOpenEnd(int /*entries*/, const CString& listName) const
{
    return listName == "DPL03" || listName == "DPL04";
}

CString DisplayMAPSorvikConverter::readName(const CString& name, bool stored) const
{
    return stored && name == "CLK01" ? CString("GDO05") : name;
}
