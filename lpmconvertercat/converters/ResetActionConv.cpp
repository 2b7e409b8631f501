#include "lpmconvertercat/converters/ResetActionConv.h"

#include <memory>

#include "lpmconvertercat/strategies/OStrOperations.h"
#include "lpmconvertercat/strategies/StrategyTrace.h"
#include "meterinterfacecat/morivacat/MorivaArray.h"
#include "meterinterfacecat/morivacat/MorivaAttribute.h"
#include "meterinterfacecat/morivacat/MorivaOctetString.h"
#include "meterinterfacecat/morivacat/MorivaStructure.h"

namespace {
constexpr const char* kResetActionSource = "lpmconvertercat\\resetactionconv";
constexpr int kResetEntries = 6;
constexpr int kResetParameters = 8;

struct ResetEntry {
    MorivaOctetString* time = nullptr;
    MorivaOctetString* date = nullptr;
};

bool entryParts(MorivaPart* element, ResetEntry& entry)
{
    auto* structure = dynamic_cast<MorivaStructure*>(element);
    if (structure == nullptr)
        return false;
    entry.time = dynamic_cast<MorivaOctetString*>(structure->findByPath("Time"));
    entry.date = dynamic_cast<MorivaOctetString*>(structure->findByPath("Date"));
    return entry.time != nullptr && entry.date != nullptr;
}

// Six fresh entries of zero time and date; false when one cannot be made.
bool rebuild(MorivaArray& array, MorivaAttribute* attribute)
{
    bool ok = true;
    array.deleteAllChildren();
    for (int i = 0; i < kResetEntries; ++i) {
        std::unique_ptr<MorivaPart> element(array.createElement(attribute));
        ResetEntry entry;
        if (dynamic_cast<MorivaStructure*>(element.get()) == nullptr) {
            strategyTrace::error(kResetActionSource, __LINE__, "ResetAction: failed to create new (physical-) array element");
            ok = false;
        } else if (!entryParts(element.get(), entry)) {
            strategyTrace::error(kResetActionSource, __LINE__, "ResetAction: creation of part \"Time\" or \"Date\" failed");
            ok = false;
        } else {
            entry.time->setValue(ByteArray(4, 0));
            entry.date->setValue(ByteArray(5, 0));
            array.appendElement(element.release());
        }
    }
    return ok;
}
} // namespace

bool ResetActionConv::writeEntry(BYTE index, const ByteArray& time, const ByteArray& date, MorivaArray* array)
{
    // getElement would grow the array: only the entries there count.
    if (array == nullptr || index >= array->getElementCount())
        return false;
    MorivaPart* element = array->getElement(index);
    ResetEntry entry;
    if (!entryParts(element, entry))
        return false;
    if (!OStrOperations::equalsOctets(entry.time->getValue(), time) ||
        !OStrOperations::equalsOctets(entry.date->getValue(), date)) {
        ElementAccessStrategy::markChanged(element);
        element->clearInvalid();
        array->setTouched(true);
        array->clearInvalid();
        strategyTrace::info(kResetActionSource, __LINE__, "ResetAction: ASW_Defined flag set");
    }
    entry.time->setValue(time);
    entry.date->setValue(date);
    strategyTrace::info(kResetActionSource, __LINE__, "ResetAction: Index: %d", static_cast<int>(index));
    strategyTrace::info(kResetActionSource, __LINE__, "%s",
                        OStrOperations::dumpOctetString("ResetAction: Time Octet String written: ", entry.time).GetString());
    strategyTrace::info(kResetActionSource, __LINE__, "%s",
                        OStrOperations::dumpOctetString("ResetAction: Date Octet String written: ", entry.date).GetString());
    return true;
}

bool ResetActionConv::updatePhysicalPart()
{
    if (m_left.getCount() != kResetParameters) {
        strategyTrace::error(kResetActionSource, __LINE__,
                             "ResetAction: error: not found 8 logical part strategies (8 parameters)");
        return false;
    }
    bool ok = true;
    std::uint64_t raw[kResetParameters]{};
    for (int i = 0; i < kResetParameters; ++i) {
        bool read = false;
        // Truncated to the low bits; out of range and NaN are clamped first.
        raw[i] = OStrOperations::toRaw64(static_cast<double>(m_left.getAt(i)->getNumber(read)));
        ok = ok && read;
    }
    MorivaAttribute* attribute = m_right.getCount() > 0 ? m_right.getAt(0)->getAttributeAt(0) : nullptr;
    auto* array = attribute != nullptr ? dynamic_cast<MorivaArray*>(attribute->getValuePart()) : nullptr;
    if (!ok || array == nullptr) {
        strategyTrace::info(kResetActionSource, __LINE__, "ResetAction: failed to get all logial or and/or physical parts");
        return false;
    }
    if (array->getElementCount() != kResetEntries)
        ok = rebuild(*array, attribute) && ok;

    const auto byte = [&](int position) { return static_cast<BYTE>(raw[position - 1] & 0xFF); };
    const auto year = static_cast<std::uint16_t>(raw[3] & 0xFFFF);
    const BYTE yearHigh = static_cast<BYTE>(year >> 8);
    const BYTE yearLow = static_cast<BYTE>(year & 0xFF);
    const ByteArray time(4, 0);
    const ByteArray zeroDate(5, 0);
    const bool dated = byte(5) != 0;
    const ByteArray first = dated ? ByteArray{yearHigh, yearLow, byte(5), byte(6), byte(8)} : zeroDate;
    const ByteArray second = dated ? ByteArray{yearHigh, yearLow, byte(7), byte(6), byte(8)} : zeroDate;

    const BYTE source = byte(2);
    if (source != byte(3) || source > 3) {
        strategyTrace::info(kResetActionSource, __LINE__, "ResetAction: converter not executed (invalid reset source)");
        return ok;
    }
    switch (source) {
    case 0:
        writeEntry(0, time, first, array);
        for (BYTE i = 1; i < kResetEntries; ++i)
            writeEntry(i, time, zeroDate, array);
        break;
    case 1:
        writeEntry(byte(1), time, first, array);
        break;
    case 2:
        writeEntry(0, time, first, array);
        writeEntry(1, time, second, array);
        for (BYTE i = 2; i < kResetEntries; ++i)
            writeEntry(i, time, zeroDate, array);
        break;
    default:
        for (BYTE i = 0; i < kResetEntries; ++i)
            writeEntry(i, time, zeroDate, array);
        break;
    }
    return ok;
}
