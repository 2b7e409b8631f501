#include "lpmconvertercat/converters/PhaseFailDet.h"

#include <cmath>

#include "lpmconvertercat/framework/ConverterValues.h"
#include "lpmconvertercat/strategies/StrategyTrace.h"

namespace {
constexpr const char* kPhaseFailSource = "lpmconvertercat\\phasefaildet";
}

bool PhaseFailDet::updatePhysicalPart()
{
    if (m_left.getCount() != 3) {
        strategyTrace::error(kPhaseFailSource, __LINE__, "PhaseFail: 3 logical parts expected");
        return false;
    }
    bool ok2 = false, ok1 = false, ok0 = false;
    const double x2 = static_cast<double>(m_left.getAt(2)->getNumber(ok2));
    const double x1 = static_cast<double>(m_left.getAt(1)->getNumber(ok1));
    const double x0 = static_cast<double>(m_left.getAt(0)->getNumber(ok0));
    if (!ok2 || !ok1 || !ok0) {
        strategyTrace::error(kPhaseFailSource, __LINE__, "PhaseFail: update of physical part faild");
        return false;
    }
    const double p = 65536.0 / std::pow(10.0, 3 * x1) * x0 * x2 + 0.5;
    const auto value = converterValues::clampTo<std::int64_t>(p);
    if (!converterValues::writeNumber(m_right, static_cast<double>(value))) {
        strategyTrace::error(kPhaseFailSource, __LINE__, "PhaseFail: update of physical part faild");
        return false;
    }
    strategyTrace::info(kPhaseFailSource, __LINE__, "PhaseFail: update of physical part successfull");
    return true;
}

bool PhaseFailDet::updateLogicalPart()
{
    if (m_left.getCount() != 3) {
        strategyTrace::error(kPhaseFailSource, __LINE__, "PhaseFail: 3 logical parts expected");
        return false;
    }
    bool ok2 = false, ok1 = false, okY = false;
    const double x2 = static_cast<double>(m_left.getAt(2)->getNumber(ok2));
    const double x1 = static_cast<double>(m_left.getAt(1)->getNumber(ok1));
    const double y = m_right.getCount() > 0 ? static_cast<double>(m_right.getAt(0)->getNumber(okY)) : 0;
    if (!ok2 || !ok1 || !okY) {
        strategyTrace::error(kPhaseFailSource, __LINE__, "PhaseFail: update of logical part failed");
        return false;
    }
    if (!m_left.getAt(0)->setNumber(y / x2 * std::pow(10.0, 3 * x1) / 65536)) {
        strategyTrace::error(kPhaseFailSource, __LINE__, "PhaseFail: update of logical part failed");
        return false;
    }
    strategyTrace::info(kPhaseFailSource, __LINE__, "PhaseFail: update of logical part successful");
    return true;
}
