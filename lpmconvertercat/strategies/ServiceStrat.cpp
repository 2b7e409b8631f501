#include "lpmconvertercat/strategies/ServiceStrat.h"

#include "lpmconvertercat/strategies/OStrOperations.h"
#include "lpmconvertercat/strategies/StrategyTrace.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"

namespace {
constexpr const char* kServiceStratSource = "lpmconvertercat\\servicestrat";
}

long double ServiceStrat::getNumber(bool& ok)
{
    return strategyTrace::refusedNumber(kServiceStratSource, __LINE__, ok);
}

CString ServiceStrat::getString(bool& ok)
{
    return strategyTrace::refusedString(kServiceStratSource, __LINE__, ok);
}

bool ServiceStrat::setString(const CString&)
{
    return strategyTrace::refused(kServiceStratSource, __LINE__);
}

bool ServiceStrat::setNumber(double value)
{
    auto* number = dynamic_cast<MorivaNumValue*>(firstPart());
    if (number == nullptr) {
        strategyTrace::error(kServiceStratSource, __LINE__, "NUM set function: part isn't a MorivaNumValue, MorivaBool or MorivaEnum");
        return false;
    }
    const std::int64_t old = number->getValue64();
    const auto wanted = static_cast<std::int64_t>(OStrOperations::toRaw64(value));
    number->setValue64(wanted);
    if (number->getValue64() != wanted) {
        number->setValue64(old);
        strategyTrace::error(kServiceStratSource, __LINE__,
                             "NUM set function: writing of part to NumValue faild (type missmatch or value out of range)");
        return false;
    }
    markChanged(number);
    strategyTrace::info(kServiceStratSource, __LINE__, "NUM set function: ASW_Defined flag set");
    strategyTrace::info(kServiceStratSource, __LINE__, "NUM set function: initial part NumValue: %lld (0x%llX)",
                        static_cast<long long>(old), static_cast<unsigned long long>(old));
    strategyTrace::info(kServiceStratSource, __LINE__, "NUM set function: new part NumValue: %lld (0x%llX)",
                        static_cast<long long>(wanted), static_cast<unsigned long long>(wanted));
    return true;
}
