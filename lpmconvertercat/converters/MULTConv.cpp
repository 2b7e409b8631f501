#include "lpmconvertercat/converters/MULTConv.h"

#include "lpmconvertercat/framework/ConverterValues.h"
#include "lpmconvertercat/strategies/StrategyTrace.h"

namespace {
constexpr const char* kMultSource = "lpmconvertercat\\multconv";
}

bool MULTConv::updatePhysicalPart()
{
    double product = 1;
    bool result = true;
    for (int i = 0; result && i < m_left.getCount(); ++i)
        product *= static_cast<double>(m_left.getAt(i)->getNumber(result));
    return result && converterValues::writeNumber(m_right, product);
}

bool MULTConv::updateLogicalPart()
{
    if (m_left.getCount() != 2 || m_right.getCount() != 1)
        return false;
    bool okX = false;
    bool okY = false;
    const double x = static_cast<double>(m_right.getAt(0)->getNumber(okX));
    const double y = static_cast<double>(m_left.getAt(0)->getNumber(okY));
    if (!okX || !okY)
        return false;
    if (y == 0) {
        strategyTrace::error(kMultSource, __LINE__, "MULT: division by zero");
        return false;
    }
    return m_left.getAt(1)->setNumber(x / y);
}
