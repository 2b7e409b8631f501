#include "lpmconvertercat/strategies/FromConst_Str.h"

#include "lpmconvertercat/strategies/StrategyTrace.h"

namespace {
constexpr const char* kFromConstStrSource = "lpmconvertercat\\fromconst_str";
}

long double FromConst_Str::getNumber(bool& ok)
{
    return strategyTrace::refusedNumber(kFromConstStrSource, __LINE__, ok);
}

CString FromConst_Str::getString(bool& ok)
{
    strategyTrace::info(kFromConstStrSource, __LINE__, "CONST_STR get function: read from CONST: %s", m_text.GetString());
    m_text.Trim('"');
    ok = true;
    return m_text;
}

bool FromConst_Str::setNumber(double)
{
    return strategyTrace::refused(kFromConstStrSource, __LINE__);
}

bool FromConst_Str::setString(const CString&)
{
    strategyTrace::warning(kFromConstStrSource, __LINE__, "try to set a const string");
    return true;
}
