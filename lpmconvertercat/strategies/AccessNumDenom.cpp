#include "lpmconvertercat/strategies/AccessNumDenom.h"

#include <cmath>

#include "lpmconvertercat/strategies/StrategyTrace.h"
#include "meterinterfacecat/morivacat/MorivaIntegers.h"
#include "platform/DebugOutput.h"

namespace {

constexpr const char* kAccessNumDenomSource = "lpmconvertercat\\accessnumdenom";
constexpr std::int32_t kMax32 = 2147483647;

void warn(const char* text, int& code, int newCode)
{
    OutputDebugString((CString(kAccessNumDenomSource) + "(__LINE__): warning: " + text + "\n").GetString());
    code = newCode;
}

// Writes value; true when the part reads it back.
bool writeChecked(MorivaNumValue* part, std::int64_t value)
{
    part->setValue64(value);
    return part->getValue64() == value;
}

} // namespace

int AccessNumDenom::realToFraction(double number, std::int32_t maxNumerator, std::int32_t maxDenominator,
                                   double relTol, double absTol, std::int32_t& numerator, std::int32_t& denominator)
{
    int code = -1;
    bool warned = false;
    const bool negative = number < 0;
    double magnitude = std::fabs(number);
    if (maxNumerator < 0) {
        warn("lMaxNumerator negative", code, 2);
        warned = true;
        maxNumerator = kMax32;
    }
    if (maxDenominator <= 0) {
        warn("lMaxDenominator negative", code, 3);
        warned = true;
        maxDenominator = kMax32;
    }
    if (!(magnitude <= maxNumerator)) {
        warn("rNumber > lmaxNumerator", code, 1);
        warned = true;
        magnitude = maxNumerator;
    }
    if (relTol < 0 || relTol > 1) {
        warn(relTol < 0 ? "rRelTol negative" : "rRelTol > 1", code, relTol < 0 ? 4 : 5);
        warned = true;
        relTol = 1e-7;
    }
    if (absTol < 0) {
        warn("rAbsTol negative", code, 6);
        warned = true;
    }
    const double tolerance = magnitude * relTol;
    const double a0 = std::trunc(magnitude);
    std::int64_t num = static_cast<std::int64_t>(a0);
    std::int64_t den = 1;
    std::int64_t previousNum = 1;
    std::int64_t previousDen = 0;
    double r = magnitude - a0;
    double error = r;
    while ((error > tolerance || r > 0.5) && num <= maxNumerator && den <= maxDenominator &&
           r * 2147483647.0 > static_cast<double>(num) && r * 2147483647.0 > static_cast<double>(den)) {
        const auto a = static_cast<std::int64_t>(std::trunc(1.0 / r));
        const std::int64_t nextNum = previousNum + a * num;
        const std::int64_t nextDen = previousDen + a * den;
        previousNum = num;
        previousDen = den;
        num = nextNum;
        den = nextDen;
        r = 1.0 / r - static_cast<double>(a);
        error = std::fabs(magnitude - static_cast<double>(num) / static_cast<double>(den));
    }
    if (num > maxNumerator || den > maxDenominator) {
        warn("range insufficient for conversion", code, code);
        warned = true;
        num = previousNum;
        den = previousDen;
        error = std::fabs(magnitude - static_cast<double>(num) / static_cast<double>(den));
    }
    if (error <= tolerance && !warned)
        code = 0;
    numerator = static_cast<std::int32_t>(negative ? -num : num);
    denominator = static_cast<std::int32_t>(den);
    return code;
}

long double AccessNumDenom::getNumber(bool& ok)
{
    ok = false;
    auto* numeratorPart = dynamic_cast<MorivaNumValue*>(getPartAt(0));
    auto* denominatorPart = dynamic_cast<MorivaNumValue*>(getPartAt(1));
    if (numeratorPart == nullptr || denominatorPart == nullptr) {
        strategyTrace::error(kAccessNumDenomSource, __LINE__, "unable to access parts");
        return 0;
    }
    const auto n = static_cast<std::int32_t>(numeratorPart->getValue64());
    const auto d = static_cast<std::int32_t>(denominatorPart->getValue64());
    if (d == 0) {
        strategyTrace::error(kAccessNumDenomSource, __LINE__, "Division by zero is not allowed");
        return 0;
    }
    const double value = static_cast<double>(n) / d;
    strategyTrace::info(kAccessNumDenomSource, __LINE__, "NUM_DEN get function: %d / %d = %f", n, d, value);
    ok = true;
    return value;
}

CString AccessNumDenom::getString(bool& ok)
{
    return strategyTrace::refusedString(kAccessNumDenomSource, __LINE__, ok);
}

bool AccessNumDenom::setString(const CString&)
{
    return strategyTrace::refused(kAccessNumDenomSource, __LINE__);
}

bool AccessNumDenom::setNumber(double value)
{
    auto* numeratorPart = dynamic_cast<MorivaNumValue*>(getPartAt(0));
    auto* denominatorPart = dynamic_cast<MorivaNumValue*>(getPartAt(1));
    if (numeratorPart == nullptr || denominatorPart == nullptr) {
        strategyTrace::error(kAccessNumDenomSource, __LINE__, "NUM_DEN set function: a part isn't a MorivaNumValue");
        return false;
    }
    const std::int32_t limit = dynamic_cast<MorivaUInt32*>(numeratorPart) != nullptr ? kMax32 : 0x10000;
    std::int32_t numerator = 0;
    std::int32_t denominator = 1;
    if (realToFraction(value, limit, limit, 1e-7, 5e-7, numerator, denominator) != 0)
        strategyTrace::warning(kAccessNumDenomSource, __LINE__, "NUM_DEN set function: %f is written as %d / %d outside the tolerance",
                               value, numerator, denominator);
    const std::int64_t oldNumerator = numeratorPart->getValue64();
    const std::int64_t oldDenominator = denominatorPart->getValue64();
    strategyTrace::info(kAccessNumDenomSource, __LINE__, "NUM_DEN set function: Initial numerator value: %lld",
                        static_cast<long long>(oldNumerator));
    strategyTrace::info(kAccessNumDenomSource, __LINE__, "NUM_DEN set function: Initial denominator value: %lld",
                        static_cast<long long>(oldDenominator));
    if (!writeChecked(numeratorPart, numerator)) {
        numeratorPart->setValue64(oldNumerator);
        strategyTrace::error(kAccessNumDenomSource, __LINE__, "NUM_DEN set function: Update of numerator value failed (data out of range)");
        return false;
    }
    if (!writeChecked(denominatorPart, denominator)) {
        // Neither part changes: a numerator without its denominator is a wrong value.
        numeratorPart->setValue64(oldNumerator);
        denominatorPart->setValue64(oldDenominator);
        strategyTrace::error(kAccessNumDenomSource, __LINE__,
                             "NUM_DEN set function: Update of denominator value failed (data out of range)");
        return false;
    }
    strategyTrace::info(kAccessNumDenomSource, __LINE__, "NUM_DEN set function: New numerator value: %lld",
                        static_cast<long long>(numerator));
    if (numerator != oldNumerator) {
        markChanged(numeratorPart);
        strategyTrace::info(kAccessNumDenomSource, __LINE__, "NUM_DEN set function: ASW_Defined flag set (numeator)");
    }
    strategyTrace::info(kAccessNumDenomSource, __LINE__, "NUM_DEN set function: New denominator value: %lld",
                        static_cast<long long>(denominator));
    if (denominator != oldDenominator) {
        markChanged(denominatorPart);
        strategyTrace::info(kAccessNumDenomSource, __LINE__, "NUM_DEN set function: ASW_Defined flag set (denominator)");
    }
    return true;
}
