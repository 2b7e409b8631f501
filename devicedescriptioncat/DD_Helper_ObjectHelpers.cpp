// Operations on single objects: lookup, state, activation and the unit of
// a measured quantity. The list filters and part accessors of this area come
// with it later.
#include "base/Conversion.h"
#include "base/StringList.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "devicedescriptioncat/ObjectGroup.h"
#include "meterinterfacecat/morivacat/MorivaAttribute.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "meterinterfacecat/morivacat/MorivaObject.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"

namespace {

constexpr const char* kInactiveLogicalName = "00007F000000";

struct KindUnit {
    std::int64_t kind;
    const char* unit;
};
// Units of media 1 to 3 by kind; 13 and 15 depend on more (below).
constexpr KindUnit kKindUnits[] = {{1, "W"},   {6, "W"},   {8, "W"},  {10, "W"}, {11, "W"}, {12, "W"},
                                   {14, "W"},  {2, "var"}, {7, "var"}, {9, "var"}, {3, "VA"}};

} // namespace

MorivaObject* DD_Helper::findObject(const CString& name) const
{
    return m_description != nullptr ? m_description->findObjectByName(name) : nullptr;
}

MorivaNumValue* DD_Helper::getObjectStatePart(MorivaObject* object)
{
    return ObjectGroup::getStatePart(object);
}

bool DD_Helper::setObjectActive(MorivaObject* object, bool active)
{
    MorivaNumValue* state = getObjectStatePart(object);
    if (state == nullptr)
        return false;
    const MorivaAttribute* attribute = object->findAttribute("DynamicName");
    auto* dynamicName = attribute != nullptr ? dynamic_cast<MorivaVisibleString*>(attribute->getValuePart()) : nullptr;
    if (dynamicName != nullptr) {
        const CString logicalName = getObisCode(object->getName());
        if (!logicalName.IsEmpty())
            dynamicName->setValue(active ? logicalName : CString(kInactiveLogicalName));
    }
    state->setValue64(active ? 1 : 0);
    return true;
}

bool DD_Helper::setObjectsActiveFlag(const CString& list, bool active)
{
    const StringList items(list, ",", true);
    bool result = true;
    for (int i = 0; i < items.getCount(); ++i) {
        const CString item = items.getAt(i);
        if (const ObjectGroup* group = getObjectGroup(item)) {
            // A group after a failure is left as it is.
            for (int j = 0; result && j < group->getObjectCount(); ++j)
                result = setObjectActive(group->getObject(j), active);
            continue;
        }
        result = setObjectActive(findObject(item), active);
    }
    return result;
}

CString DD_Helper::getQuantityUnit(CString name) const
{
    name.Remove('$');
    name = StringList(name, "+", true).getAt(0);
    const CString code = name.Left(3);
    if (code != "MQT" && code != "MQE")
        return CString();
    std::int64_t medium = 1;
    std::int64_t kind = 0;
    const std::optional<CString> logicalName = readText(name + ".DynamicNameERT.0");
    if (logicalName && logicalName->GetLength() == 12)
        medium = stringToInt("0x" + logicalName->Left(2));
    if (const std::optional<std::int64_t> processing = readNumber(name + ".Processing.0"))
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
        return m_familyPQR ? "W" : "var";
    if (kind == 15) {
        const int index = getObjectIndex(name);
        if (index == 41 || index == 43 || index == 44)
            return "W";
        if (index == 42 || index == 45 || index == 46)
            return "var";
    }
    return CString();
}
