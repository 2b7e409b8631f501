#include "lpmconvertercat/strategies/FromConst.h"

#include "lpmconvertercat/strategies/StrategyTrace.h"

namespace {
constexpr const char* kFromConstSource = "lpmconvertercat\\fromconst";
}

long double FromConst::getNumber(bool& ok)
{
    strategyTrace::info(kFromConstSource, __LINE__, "CONST get function: Const value: %lf (%s)", m_value, m_text.GetString());
    ok = true;
    return m_value;
}

CString FromConst::getString(bool& ok)
{
    return strategyTrace::refusedString(kFromConstSource, __LINE__, ok);
}

bool FromConst::setNumber(double)
{
    strategyTrace::warning(kFromConstSource, __LINE__, "try to set a const value");
    return true;
}

bool FromConst::setString(const CString&)
{
    return strategyTrace::refused(kFromConstSource, __LINE__);
}
