#include "lpmconvertercat/DisplayMAPConverter.h"

#include "base/StringList.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "lpmconvertercat/AccessAttribute.h"
#include "lpmconvertercat/AccessOStr.h"
#include "lpmconvertercat/StrategyTrace.h"
#include "meterinterfacecat/morivacat/MorivaArray.h"
#include "meterinterfacecat/morivacat/MorivaAttribute.h"
#include "meterinterfacecat/morivacat/MorivaObject.h"
#include "meterinterfacecat/morivacat/MorivaOctetString.h"
#include "meterinterfacecat/morivacat/MorivaPartFlags.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"

namespace {
constexpr const char* kDisplayMapSource = "lpmconvertercat\\displaymapconverter";
constexpr std::uint16_t kMapStoredOffset = 0x3000;
constexpr std::uint16_t kResetStoredCode = 0x37E4;
constexpr std::uint16_t kResetStoredEntryCode = 2020;

struct MapSides {
    MorivaAttribute* attribute = nullptr;
    MorivaArray* array = nullptr;
    MorivaOctetString* physical = nullptr;
    CString listName;
};

// Null strategies when either has the wrong class.
bool mapStrategies(const TByValueList<ElementAccessStrategy>& left, const TByValueList<ElementAccessStrategy>& right,
                   AccessAttribute*& logical, AccessOStr*& physical)
{
    logical = left.getCount() > 0 ? dynamic_cast<AccessAttribute*>(left.getAt(0)) : nullptr;
    physical = right.getCount() > 0 ? dynamic_cast<AccessOStr*>(right.getAt(0)) : nullptr;
    if (logical != nullptr && physical != nullptr)
        return true;
    strategyTrace::error(kDisplayMapSource, __LINE__, "DisplayMAP: error: physical or logical strategy");
    return false;
}

bool mapParts(AccessAttribute& logical, AccessOStr& physical, MapSides& sides)
{
    sides.attribute = logical.getAttributeAt(0);
    sides.array = sides.attribute != nullptr ? dynamic_cast<MorivaArray*>(sides.attribute->getValuePart()) : nullptr;
    sides.physical = dynamic_cast<MorivaOctetString*>(physical.getPartAt(0));
    if (sides.attribute != nullptr && sides.attribute->getObject() != nullptr)
        sides.listName = sides.attribute->getObject()->getName();
    if (sides.array != nullptr && sides.physical != nullptr)
        return true;
    strategyTrace::error(kDisplayMapSource, __LINE__, "DisplayMAP: error: Invalid left or right part");
    return false;
}
} // namespace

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
    if (!mapStrategies(m_left, m_right, logical, physical))
        return false;
    const bool result = buildLinkMaps(true);
    MapSides sides;
    if (!mapParts(*logical, *physical, sides))
        return false;
    ByteArray bytes;
    const int n = sides.array->getElementCount();
    for (int i = 0; i < n; ++i) {
        auto* element = dynamic_cast<MorivaVisibleString*>(sides.array->getElement(i));
        if (element == nullptr)
            continue;
        CString text = element->getValue();
        text.Remove('$');
        const StringList fields(text, "-", true);
        const CString name = fields.getCount() > 0 ? fields.getAt(0) : CString();
        const CString suffix = fields.getCount() > 1 ? fields.getAt(1) : CString();
        int code = 0;
        if (name == "RST02" && suffix == "SV") {
            code = kResetStoredEntryCode;
        } else {
            code = getVirtualName(name);
            if (code < 0) {
                const CString message = "DisplayMAP: error: VirtualName for " + name + " not found";
                strategyTrace::error(kDisplayMapSource, __LINE__, "%s", message.GetString());
                continue;
            }
        }
        if (suffix == "SV")
            code += kMapStoredOffset;
        bytes.push_back(static_cast<BYTE>(code & 0xFF));
        bytes.push_back(static_cast<BYTE>((code >> 8) & 0xFF));
    }
    DeviceDescription* description = logicalDescription();
    DD_Helper* helper = description != nullptr ? description->getHelper() : nullptr;
    const bool openEnd = n == 8 && helper != nullptr && helper->isVersionB21Plus() &&
                         (sides.listName == "DPL03" || sides.listName == "DPL04");
    physical->setString(framedList(bytes, !openEnd));
    return result;
}

bool DisplayMAPConverter::updateLogicalPart()
{
    AccessAttribute* logical = nullptr;
    AccessOStr* physical = nullptr;
    if (!mapStrategies(m_left, m_right, logical, physical))
        return false;
    const bool result = buildLinkMaps(true);
    MapSides sides;
    if (!mapParts(*logical, *physical, sides))
        return false;
    const ByteArray& bytes = sides.physical->getValue();
    if (bytes.size() < 4 || bytes.size() % 2 != 0) {
        strategyTrace::error(kDisplayMapSource, __LINE__, "DisplayMAP: error: physical display list is too short");
        return false;
    }
    const size_t n = (bytes.size() - 4) / 2;
    int index = 0;
    bool changed = false;
    for (size_t i = 0; i < n; ++i) {
        const auto v = static_cast<std::uint16_t>(bytes[2 + 2 * i] | (bytes[3 + 2 * i] << 8));
        CString name;
        bool stored = false;
        if (v == kResetStoredCode) {
            name = "RST02";
            stored = true;
        } else {
            stored = v > kMapStoredOffset;
            name = getLogicalObjectName(stored ? static_cast<std::uint16_t>(v - kMapStoredOffset) : v);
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
