/*
 * Refuses reading and writing of values through the strategy interface, each time with a trace
 * message. writeTextElement() stands apart as a static helper that fills an array of texts, using
 * the caller's index as a cursor from call to call.
 */
#include "lpmconvertercat/strategies/AccessAttribute.h"

#include "lpmconvertercat/strategies/StrategyTrace.h"
#include "meterinterfacecat/morivacat/MorivaArray.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"

namespace {
constexpr const char* kAccessAttributeSource = "lpmconvertercat\\accessattribute";
}

long double AccessAttribute::getNumber(bool& ok)
{
    return strategyTrace::refusedNumber(kAccessAttributeSource, __LINE__, ok, strategyTrace::kNotImplementedShort);
}

CString AccessAttribute::getString(bool& ok)
{
    return strategyTrace::refusedString(kAccessAttributeSource, __LINE__, ok, strategyTrace::kNotImplementedShort);
}

bool AccessAttribute::setNumber(double)
{
    return strategyTrace::refused(kAccessAttributeSource, __LINE__, strategyTrace::kNotImplementedShort);
}

bool AccessAttribute::setString(const CString&)
{
    return strategyTrace::refused(kAccessAttributeSource, __LINE__, strategyTrace::kNotImplementedShort);
}

bool AccessAttribute::writeTextElement(const CString& text, MorivaArray* array, int& index)
{
    // A refused call leaves the index alone, so the next text goes to the same place.
    if (text.IsEmpty() || array == nullptr || index < 0 || index >= MorivaArray::kMaxGrowIndex)
        return false;
    // Stays true for an appended element, which is a change in any case.
    bool changed = true;
    if (auto* element = dynamic_cast<MorivaVisibleString*>(array->getElement(index))) {
        changed = element->getValue() != text;
        if (changed)
            element->setValue(text);
    } else {
        auto* fresh = static_cast<MorivaVisibleString*>(MorivaVisibleString::create());
        fresh->setValue(text);
        array->appendElement(fresh);
    }
    // Moves on for an equal text as well: writing "B" over "B" at index 1 returns false and leaves
    // the index at 2.
    ++index;
    return changed;
}
