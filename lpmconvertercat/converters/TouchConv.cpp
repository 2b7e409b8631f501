/*
 * Passes a logical number on as the touched mark of one physical attribute or part, and does
 * nothing in the other direction.
 */
#include "lpmconvertercat/converters/TouchConv.h"

#include "lpmconvertercat/strategies/StrategyTrace.h"
#include "meterinterfacecat/morivacat/MorivaAttribute.h"
#include "meterinterfacecat/morivacat/MorivaPart.h"

namespace {
constexpr const char* kTouchSource = "lpmconvertercat\\touchconv";
}

bool TouchConv::updatePhysicalPart()
{
    if (m_left.getCount() != 1 || m_right.getCount() != 1) {
        strategyTrace::error(kTouchSource, __LINE__, "TouchConv: one set- and one get strategy required");
        return false;
    }
    ElementAccessStrategy& physical = *m_right.getAt(0);
    // The attribute comes first; the part is asked for only when there is no attribute.
    DescriptionComponent* target = physical.getAttributeAt(0);
    if (!target)
        target = physical.getPartAt(0);
    if (!target) {
        strategyTrace::error(kTouchSource, __LINE__, "TouchConv: cannot touch attributes or parts");
        return false;
    }
    bool ok = false;
    const long double value = m_left.getAt(0)->getNumber(ok);
    // Any nonzero number sets the mark, negative ones and fractions such as 0.5 included; 0 clears
    // it.
    target->setTouched(value != 0);
    return ok;
}

bool TouchConv::updateLogicalPart()
{
    // Nothing is changed here, yet the result is true, so this direction does not count as a
    // failure.
    strategyTrace::warning(kTouchSource, __LINE__, "TouchConv: attempt to convert from physical to logical model");
    return true;
}
