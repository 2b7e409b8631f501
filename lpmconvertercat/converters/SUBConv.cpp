#include "lpmconvertercat/converters/SUBConv.h"

#include "lpmconvertercat/framework/ConverterValues.h"
#include "lpmconvertercat/strategies/StrategyTrace.h"

namespace {
constexpr const char* kSubSource = "lpmconvertercat\\subconv";
}

bool SUBConv::updatePhysicalPart()
{
    if (m_left.getCount() < 2) {
        strategyTrace::error(kSubSource, __LINE__, "SUB:  neads at least two logical parts (dividend and divisor)");
        return false;
    }
    bool result = false;
    double value = static_cast<double>(m_left.getAt(0)->getNumber(result));
    for (int i = 1; result && i < m_left.getCount(); ++i)
        value -= static_cast<double>(m_left.getAt(i)->getNumber(result));
    return result && converterValues::writeNumber(m_right, value);
}

bool SUBConv::updateLogicalPart()
{
    return false;
}
