#include "lpmconvertercat/converters/DIVConv.h"

#include "lpmconvertercat/framework/ConverterValues.h"
#include "lpmconvertercat/strategies/StrategyTrace.h"

namespace {
constexpr const char* kDivSource = "lpmconvertercat\\divconv";
}

bool DIVConv::updatePhysicalPart()
{
    if (m_left.getCount() < 2) {
        strategyTrace::error(kDivSource, __LINE__, "DIV:  needs at least two logical parts (dividend and divisor)");
        return false;
    }
    bool result = false;
    double value = static_cast<double>(m_left.getAt(0)->getNumber(result));
    for (int i = 1; result && i < m_left.getCount(); ++i) {
        const double divisor = static_cast<double>(m_left.getAt(i)->getNumber(result));
        if (result && divisor == 0) {
            strategyTrace::error(kDivSource, __LINE__, "DIV: division by zero");
            result = false;
        } else {
            value /= divisor;
        }
    }
    return result && converterValues::writeNumber(m_right, value);
}

bool DIVConv::updateLogicalPart()
{
    if (m_left.getCount() != 2 || m_right.getCount() == 0) {
        strategyTrace::error(kDivSource, __LINE__, "DIV:  needs two logical parts (dividend and divisor)");
        return false;
    }
    bool okDividend = false;
    bool okQuotient = false;
    bool okDivisor = false;
    m_left.getAt(0)->getNumber(okDividend);
    const double quotient = static_cast<double>(m_right.getAt(0)->getNumber(okQuotient));
    const double divisor = static_cast<double>(m_left.getAt(1)->getNumber(okDivisor));
    if (!okDividend || !okQuotient || !okDivisor)
        return false;
    // Nothing is divided here: a physical 0 is a true zero dividend.
    return m_left.getAt(0)->setNumber(divisor * quotient);
}
