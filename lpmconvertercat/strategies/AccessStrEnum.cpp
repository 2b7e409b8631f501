#include "lpmconvertercat/strategies/AccessStrEnum.h"

#include "lpmconvertercat/strategies/StrategyTrace.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"

namespace {
constexpr const char* kAccessStrEnumSource = "lpmconvertercat\\accessstrenum";
}

long double AccessStrEnum::getNumber(bool& ok)
{
    return strategyTrace::refusedNumber(kAccessStrEnumSource, __LINE__, ok, strategyTrace::kNotImplementedShort);
}

bool AccessStrEnum::setNumber(double)
{
    return strategyTrace::refused(kAccessStrEnumSource, __LINE__, strategyTrace::kNotImplementedShort);
}

CString AccessStrEnum::getString(bool& ok)
{
    ok = false;
    MorivaPart* part = firstPart();
    if (part == nullptr) {
        strategyTrace::info(kAccessStrEnumSource, __LINE__, "STR_MAP get function: take value  for left part == NULL");
        ok = true;
        return CString();
    }
    auto* number = dynamic_cast<MorivaNumValue*>(part);
    if (number == nullptr) {
        strategyTrace::error(kAccessStrEnumSource, __LINE__, "STR_MAP get function: part isn't a MorivaNumValue");
        return CString();
    }
    const auto index = static_cast<int>(static_cast<std::uint32_t>(number->getValue64()));
    bool found = false;
    const CString text = textAt(index, found);
    if (!found)
        return CString();
    strategyTrace::info(kAccessStrEnumSource, __LINE__, "STR_MAP get function: enumeration index: %d", index);
    strategyTrace::info(kAccessStrEnumSource, __LINE__, "STR_MAP get function: enumeration value: \"%s\"", text.GetString());
    ok = true;
    return text;
}

bool AccessStrEnum::setString(const CString& text)
{
    auto* number = dynamic_cast<MorivaNumValue*>(firstPart());
    if (number == nullptr) {
        strategyTrace::error(kAccessStrEnumSource, __LINE__, "STR_MAP set function: part isn't a MorivaNumValue");
        return false;
    }
    bool found = false;
    const int index = indexOfText(text, found);
    if (!found) {
        strategyTrace::error(kAccessStrEnumSource, __LINE__, "STR_MAP set function: String isn't a part of STR_MAP");
        return false;
    }
    const std::int64_t old = number->getValue64();
    if (old != index) {
        number->setValue64(index);
        if (number->getValue64() != index) {
            number->setValue64(old);
            strategyTrace::error(kAccessStrEnumSource, __LINE__, "STR_MAP set function: writing of MorivaEnum / MorivaNumValue failed");
            return false;
        }
        markChanged(number);
    }
    strategyTrace::info(kAccessStrEnumSource, __LINE__, "STR_MAP set function: enumeration index: %d", index);
    strategyTrace::info(kAccessStrEnumSource, __LINE__, "STR_MAP set function: enumeration string: \"%s\"", text.GetString());
    return true;
}
