#include "lpmconvertercat/strategies/SetGetStrategy.h"

#include "base/Conversion.h"
#include "lpmconvertercat/strategies/StrategyTrace.h"

namespace {
constexpr const char* kSetGetStrategySource = "lpmconvertercat\\setgetstrategy";
}

std::uint64_t SetGetStrategy::lowestMaskBit() const
{
    if (m_mask == 0) {
        strategyTrace::error(kSetGetStrategySource, __LINE__, "Length of mask is zero; that makes no sense");
        return 0;
    }
    return m_mask & (~m_mask + 1);
}

int SetGetStrategy::maskByteCount(bool& ok) const
{
    const int length = m_maskText.GetLength();
    if (length < 2 || length % 2 != 0) {
        strategyTrace::error(kSetGetStrategySource, __LINE__, "MaskOperations: The mask should have an even number of hex digits: %s.",
                             m_maskText.GetString());
        ok = false;
        return (length - 2) / 2;
    }
    ok = true;
    return (length - 2) / 2;
}

bool SetGetStrategy::setNumberFromText(const CString& text, const char* source, const char* keyword)
{
    bool converted = false;
    const double value = convertToDouble(text, converted);
    if (!converted) {
        strategyTrace::error(source, __LINE__, "%s set function: not a number: %s", keyword, text.GetString());
        return false;
    }
    return setNumber(value);
}
