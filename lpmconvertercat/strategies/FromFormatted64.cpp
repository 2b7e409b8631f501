#include "lpmconvertercat/strategies/FromFormatted64.h"

#include "base/Conversion.h"
#include "lpmconvertercat/strategies/StrategyTrace.h"
#include "meterinterfacecat/morivacat/MorivaIntegers.h"

namespace {
constexpr const char* kFromFormatted64Source = "lpmconvertercat\\fromformatted64";
}

long double FromFormatted64::getNumber(bool& ok)
{
    return strategyTrace::refusedNumber(kFromFormatted64Source, __LINE__, ok);
}

bool FromFormatted64::setNumber(double)
{
    return strategyTrace::refused(kFromFormatted64Source, __LINE__);
}

bool FromFormatted64::setString(const CString&)
{
    return strategyTrace::refused(kFromFormatted64Source, __LINE__);
}

CString FromFormatted64::getString(bool& ok)
{
    ok = false;
    auto* part = dynamic_cast<MorivaUInt64*>(firstPart());
    if (part == nullptr) {
        strategyTrace::error(kFromFormatted64Source, __LINE__, "FORMATTED64, getString: accessed value isn't a MorivaUInt64");
        return CString();
    }
    const auto v = static_cast<std::uint64_t>(part->getValue64());
    strategyTrace::info(kFromFormatted64Source, __LINE__, "FORMATTED64, getString: part NumValue: %lld (0x%llX)",
                        static_cast<long long>(v), static_cast<unsigned long long>(v));
    const auto pre = static_cast<std::int32_t>(static_cast<std::uint32_t>(v >> 16));
    const auto post = static_cast<std::uint16_t>(v & 0xFFFF);
    strategyTrace::info(kFromFormatted64Source, __LINE__, "FORMATTED64, getString: pre point value: %d (0x%X)", pre,
                        static_cast<unsigned>(pre));
    strategyTrace::info(kFromFormatted64Source, __LINE__, "FORMATTED64, getString: post point value: %d (0x%X)", post,
                        static_cast<unsigned>(post));
    const CString text = int32ToString(pre) + "." + uint16ToString(post);
    strategyTrace::info(kFromFormatted64Source, __LINE__, "FORMATTED64, getString: value as String: %s", text.GetString());
    ok = true;
    return text;
}
