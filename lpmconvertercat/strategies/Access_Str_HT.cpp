#include "lpmconvertercat/strategies/Access_Str_HT.h"

#include "lpmconvertercat/strategies/StrategyTrace.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"

namespace {

constexpr const char* kAccessStrHTSource = "lpmconvertercat\\access_str_ht";

CString inner(const CString& quoted)
{
    return quoted.GetLength() >= 2 ? quoted.Mid(1, quoted.GetLength() - 2) : CString();
}

} // namespace

Access_Str_HT::Access_Str_HT(const CString& head, const CString& tail) : m_head(inner(head)), m_tail(inner(tail)) {}

long double Access_Str_HT::getNumber(bool& ok)
{
    return strategyTrace::refusedNumber(kAccessStrHTSource, __LINE__, ok);
}

bool Access_Str_HT::setNumber(double)
{
    return strategyTrace::refused(kAccessStrHTSource, __LINE__);
}

bool Access_Str_HT::setString(const CString&)
{
    return strategyTrace::refused(kAccessStrHTSource, __LINE__);
}

CString Access_Str_HT::getString(bool& ok)
{
    ok = false;
    auto* visible = dynamic_cast<MorivaVisibleString*>(firstPart());
    if (visible == nullptr) {
        strategyTrace::error(kAccessStrHTSource, __LINE__, "ADD_HEAD_&_TAIL: MorivaVisibleString expected");
        return CString();
    }
    const CString text = m_head + visible->getValue() + m_tail;
    strategyTrace::info(kAccessStrHTSource, __LINE__, "ADD_HEAD_&_TAIL get and build the following string: %s", text.GetString());
    ok = true;
    return text;
}
