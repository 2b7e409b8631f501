#include "lpmconvertercat/converters/SETConv.h"

#include "lpmconvertercat/framework/ConverterValues.h"
#include "lpmconvertercat/strategies/StrategyTrace.h"

namespace {
constexpr const char* kSetSource = "lpmconvertercat\\setconv";
}

bool SETConv::updatePhysicalPart()
{
    if (m_left.getCount() == 0)
        return false;
    return converterValues::copyToAll(*m_left.getAt(0), m_right);
}

bool SETConv::updateLogicalPart()
{
    if (m_left.getCount() == 0) {
        strategyTrace::error(kSetSource, __LINE__, "SET converter: Missing Access Strategy");
        return false;
    }
    // A value cannot go back into several logical parts; that is a failure
    // of the converter, not a success with nothing done.
    if (m_left.getCount() >= 2) {
        strategyTrace::error(kSetSource, __LINE__, "SET converter: update of more than one logical part isn't allowed");
        return false;
    }
    if (m_right.getCount() == 0)
        return false;
    ElementAccessStrategy& logical = *m_left.getAt(0);
    return converterValues::copyTo(*m_right.getAt(0), logical, logical.isNumeric());
}
