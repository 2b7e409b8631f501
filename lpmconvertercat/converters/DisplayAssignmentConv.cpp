#include "lpmconvertercat/converters/DisplayAssignmentConv.h"

#include <vector>

#include "base/Conversion.h"
#include "base/StringList.h"
#include "lpmconvertercat/strategies/StrategyTrace.h"
#include "meterinterfacecat/morivacat/MorivaArray.h"
#include "meterinterfacecat/morivacat/MorivaAttribute.h"
#include "meterinterfacecat/morivacat/MorivaIntegers.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"

namespace {
constexpr const char* kDisplayAssignmentSource = "lpmconvertercat\\displayassignmentconv";
constexpr int kAssignmentSlots = 6;

MorivaArray* assignmentArray(const TByValueList<ElementAccessStrategy>& side)
{
    MorivaAttribute* attribute = side.getCount() > 0 ? side.getAt(0)->getAttributeAt(0) : nullptr;
    return attribute != nullptr ? dynamic_cast<MorivaArray*>(attribute->getValuePart()) : nullptr;
}

MorivaVisibleString* assignmentText(const TByValueList<ElementAccessStrategy>& side)
{
    return side.getCount() > 0 ? dynamic_cast<MorivaVisibleString*>(side.getAt(0)->getPartAt(0)) : nullptr;
}

// The array's 16-bit values, -1 for an element of another kind.
std::vector<long> assignmentValues(MorivaArray& array)
{
    std::vector<long> values;
    for (int i = 0; i < array.getElementCount(); ++i) {
        auto* element = dynamic_cast<MorivaUInt16*>(array.getElement(i));
        values.push_back(element != nullptr ? static_cast<long>(element->getValue()) : -1);
    }
    return values;
}
} // namespace

bool DisplayAssignmentConv::updatePhysicalPart()
{
    MorivaVisibleString* text = assignmentText(m_left);
    // Without the text there is nothing to write: the meter's list stays.
    if (text == nullptr) {
        strategyTrace::error(kDisplayAssignmentSource, __LINE__,
                             "DisplayAssignment: logical part isn't a visible string");
        return false;
    }
    MorivaArray* array = assignmentArray(m_right);
    if (array == nullptr)
        return true;
    const StringList fields(text->getValue(), "|", false);
    const std::vector<long> before = assignmentValues(*array);
    if (fields.getCount() == 0)
        array->deleteAllChildren();
    // getElement would grow the array: only the elements there are count.
    for (int i = 0; i < kAssignmentSlots && i < array->getElementCount(); ++i) {
        auto* element = dynamic_cast<MorivaUInt16*>(array->getElement(i));
        if (element == nullptr)
            continue;
        const std::uint64_t v = i < fields.getCount() ? stringToUInt64("0x" + fields.getAt(i)) : 0;
        element->setValue64(static_cast<std::int64_t>(v));
    }
    if (assignmentValues(*array) == before)
        array->setTouched(false);
    else
        ElementAccessStrategy::markChanged(array);
    return true;
}

bool DisplayAssignmentConv::updateLogicalPart()
{
    CString joined;
    if (MorivaArray* array = assignmentArray(m_right))
        for (int i = 0; i < array->getElementCount(); ++i)
            if (auto* element = dynamic_cast<MorivaUInt16*>(array->getElement(i)))
                joined += "|" + formatHexNumber(element->getValue(), 2, false);
    if (!joined.IsEmpty())
        joined = joined.Mid(1);
    MorivaVisibleString* text = assignmentText(m_left);
    if (text == nullptr) {
        strategyTrace::error(kDisplayAssignmentSource, __LINE__,
                             "DisplayAssignment: logical part isn't a visible string");
        return false;
    }
    text->setValue(joined);
    return true;
}
