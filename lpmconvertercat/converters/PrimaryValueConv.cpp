#include "lpmconvertercat/converters/PrimaryValueConv.h"

#include <cmath>

#include "lpmconvertercat/framework/ConverterValues.h"
#include "lpmconvertercat/strategies/StrategyTrace.h"

namespace {
constexpr const char* kPrimaryValueSource = "lpmconvertercat\\primaryvalueconv";

double roundPrimary(double x)
{
    if (x == std::trunc(x))
        return x;
    return converterValues::clampTo<std::uint32_t>(x + 0.5);
}
} // namespace

bool PrimaryValueConv::updatePhysicalPart()
{
    return false;
}

bool PrimaryValueConv::updateLogicalPart()
{
    if (m_left.getCount() != 5 || m_right.getCount() != 4) {
        strategyTrace::info(kPrimaryValueSource, __LINE__, "PrimaryValueConv needs 5 logical parts and 4 physical parts\n");
        return false;
    }
    bool ok0 = false, ok3 = false, ok2 = false, ok1 = false;
    const double p0 = static_cast<double>(m_right.getAt(0)->getNumber(ok0));
    const double p3 = static_cast<double>(m_right.getAt(3)->getNumber(ok3));
    const double p2 = static_cast<double>(m_right.getAt(2)->getNumber(ok2));
    const double p1 = static_cast<double>(m_right.getAt(1)->getNumber(ok1));
    // A zero divisor gives no sensible primary value.
    if (!ok0 || !ok3 || !ok2 || !ok1 || p3 == 0) {
        strategyTrace::info(kPrimaryValueSource, __LINE__, "PrimaryValueConv cannot read physical parts\n");
        return false;
    }
    const bool f = p2 != 0;
    const bool g = p1 != 0;
    double v = p0;
    double w = p0 * 65536 / p3;
    if (f != g) {
        v = roundPrimary(f ? std::sqrt(3.0) * p0 : p0 / std::sqrt(3.0));
        w = roundPrimary(v * 65536 / p3);
    }
    bool ok = m_left.getAt(0)->setNumber(f ? 1 : 0);
    ok = m_left.getAt(1)->setNumber(f ? 1 : 0) && ok;
    ok = m_left.getAt(2)->setNumber(v) && ok;
    ok = m_left.getAt(3)->setNumber(p3) && ok;
    ok = m_left.getAt(4)->setNumber(w) && ok;
    if (!ok)
        strategyTrace::info(kPrimaryValueSource, __LINE__, "PrimaryValueConv cannot write logical parts\n");
    return ok;
}
