/*
 * Translates between an index held by a numeric part and a number from a list. getNumber() takes
 * the index from the part and looks up the number; setNumber() searches the list for the number
 * and stores its index. Both rely on the inherited list for the lookup, and texts are refused in
 * both directions.
 */
#include "lpmconvertercat/strategies/AccessEnum.h"

#include "lpmconvertercat/strategies/StrategyTrace.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"

namespace {
constexpr const char* kAccessEnumSource = "lpmconvertercat\\accessenum";
}

long double AccessEnum::getNumber(bool& ok)
{
    ok = false;
    MorivaPart* part = firstPart();
    // A missing part is no error when reading: it counts as the number 1 with ok true. setNumber()
    // refuses the same case, because the cast of a null pointer stays null.
    if (part == nullptr) {
        strategyTrace::info(kAccessEnumSource, __LINE__, "MAP get function: take value 1 for left part == NULL");
        ok = true;
        return 1;
    }
    auto* number = dynamic_cast<MorivaNumValue*>(part);
    if (number == nullptr) {
        strategyTrace::error(kAccessEnumSource, __LINE__, "MAP get function: part isn't a MorivaEnum or a MorivaNumValue");
        return 0;
    }
    const auto index = static_cast<int>(static_cast<std::uint32_t>(number->getValue64()));
    // Whether the index lies within the list is left to numberAt(), which sets ok.
    const double value = numberAt(index, ok);
    if (!ok)
        return 0;
    strategyTrace::info(kAccessEnumSource, __LINE__, "MAP get function: enumeration index: %d", index);
    strategyTrace::info(kAccessEnumSource, __LINE__, "MAP get function: enumeration value: %lf", value);
    return value;
}

CString AccessEnum::getString(bool& ok)
{
    return strategyTrace::refusedString(kAccessEnumSource, __LINE__, ok);
}

bool AccessEnum::setString(const CString&)
{
    return strategyTrace::refused(kAccessEnumSource, __LINE__);
}

bool AccessEnum::setNumber(double value)
{
    auto* number = dynamic_cast<MorivaNumValue*>(firstPart());
    if (number == nullptr) {
        strategyTrace::error(kAccessEnumSource, __LINE__, "MAP set function: part isn't a MorivaEnum or a MorivaNumValue");
        return false;
    }
    bool found = false;
    // With the list "10|20|30", the number 20 gives index 1. The search comes before any write, so
    // an unlisted number leaves the part as it was.
    const int index = indexOfNumber(value, found);
    if (!found)
        return false;
    const std::int64_t low = index & 0xFF;
    // Writing only a different index keeps the part from being marked as changed when it already
    // holds the right one.
    if (number->getValue64() != low) {
        number->setValue64(low);
        markChanged(number);
    }
    if (number->getValue64() == index) {
        strategyTrace::info(kAccessEnumSource, __LINE__, "MAP set function: enumeration index: %d", index);
        strategyTrace::info(kAccessEnumSource, __LINE__, "MAP set function: enumeration value: %lf", value);
    } else {
        strategyTrace::info(kAccessEnumSource, __LINE__, "MAP set function: writing of MorivaEnum failed");
    }
    return true;
}
