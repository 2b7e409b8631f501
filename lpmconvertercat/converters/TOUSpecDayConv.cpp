#include "lpmconvertercat/converters/TOUSpecDayConv.h"

#include "base/StringList.h"
#include "lpmconvertercat/strategies/StrategyTrace.h"
#include "meterinterfacecat/morivacat/MorivaArray.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "meterinterfacecat/morivacat/MorivaOctetString.h"
#include "meterinterfacecat/morivacat/MorivaStructure.h"

namespace {

constexpr const char* kSpecDaySource = "lpmconvertercat\\touspecdayconv";

const TOUTableConv::Texts kSpecDayTexts{
    kSpecDaySource,
    "TOUSpecDayConv: couldn't get access to the logical OctetString \"SpecialDayTable,Table,0\"",
    "or the physical attribute \"SpecialDaysTable,entries\"",
    "TOUSpecDayConv: couldn't access physical part special day entry",
    "TOUSpecDayConv: special day entry logical part info syntax error",
    "TOUSpecDayConv: couldn't get access to the physical special day entries",
    "TOUSpecDayConv: array element is not struct",
    "TOUSpecDayConv: elements of struct not valid",
    "TOUSpecDayConv: couldn't get access to the logical OctetString \"SpecialDayTable,Table,0\"",
    "C0=0%C1=0%C2=0.00.0000%",
    8,
    50,
};

// A day or month field: "xx" (any case) is not specified, as written.
std::uint8_t dayOrMonth(const CString& token, bool& ok)
{
    if (token.CompareNoCase("xx") == 0) {
        ok = true;
        return 0xFF;
    }
    return convertToUInt8(TOUTableConv::trimmed(token), ok);
}

// Left-filled with '0' to the width (the "%02s" form of the table texts).
CString padded(const CString& text, int width)
{
    return text.GetLength() >= width ? text : CString('0', width - text.GetLength()) + text;
}

} // namespace

const TOUTableConv::Texts& TOUSpecDayConv::texts() const
{
    return kSpecDayTexts;
}

TOUTableConv::Fill TOUSpecDayConv::fillElement(MorivaStructure& element, const StringList& tokens)
{
    auto* index = dynamic_cast<MorivaNumValue*>(element.findByPath("Index"));
    auto* dayId = dynamic_cast<MorivaNumValue*>(element.findByPath("DayId"));
    auto* date = dynamic_cast<MorivaOctetString*>(element.findByPath("Date"));
    if (index == nullptr || dayId == nullptr || date == nullptr)
        return Fill::PartsMissing;
    bool indexOk = false, dayIdOk = false, dayOk = false, monthOk = false, yearOk = true;
    const std::uint32_t indexValue = convertToUInt32(tokens.getAt(1), indexOk);
    const std::uint32_t dayIdValue = convertToUInt32(tokens.getAt(3), dayIdOk);
    const std::uint8_t day = dayOrMonth(tokens.getAt(5), dayOk);
    const std::uint8_t month = dayOrMonth(tokens.getAt(6), monthOk);
    std::uint16_t year = 0xFFFF;
    if (tokens.getAt(7).CompareNoCase("xxxx") != 0)
        year = convertToUInt16(trimmed(tokens.getAt(7)), yearOk);
    index->setValue64(indexValue);
    dayId->setValue64(dayIdValue);
    date->setValue({static_cast<BYTE>(year >> 8), static_cast<BYTE>(year & 0xFF), month, day, 0xFF});
    strategyTrace::info(kSpecDaySource, __LINE__, "TOUSpecDayConv: generated the following special day entry:");
    strategyTrace::info(kSpecDaySource, __LINE__, "Index: \t%d Day Id: \t%d", static_cast<int>(indexValue),
                        static_cast<int>(dayIdValue));
    strategyTrace::info(kSpecDaySource, __LINE__, "day:\t%d month:\t%d year:\t%d", day, month, year);
    return indexOk && dayIdOk && dayOk && monthOk && yearOk ? Fill::Converted : Fill::ConversionFailed;
}

TOUTableConv::Entry TOUSpecDayConv::formatEntry(MorivaArray& array, int i, CString& entry)
{
    MorivaStructure* element = structureAt(array, i);
    if (element == nullptr) {
        traceError(__LINE__, kSpecDayTexts.notStruct);
        return Entry::Invalid;
    }
    auto* index = dynamic_cast<MorivaNumValue*>(element->findByPath("Index"));
    auto* dayId = dynamic_cast<MorivaNumValue*>(element->findByPath("DayId"));
    auto* date = dynamic_cast<MorivaOctetString*>(element->findByPath("Date"));
    if (index == nullptr || dayId == nullptr || date == nullptr) {
        traceError(__LINE__, kSpecDayTexts.notValid);
        return Entry::Invalid;
    }
    const CString indexText = uint64ToString(static_cast<std::uint64_t>(index->getValue64()));
    const CString dayIdText = uint64ToString(static_cast<std::uint64_t>(dayId->getValue64()));
    if (indexText == "0" && dayIdText == "0" && byteArrayToHexString(date->getValue()) == "00000000FF")
        return Entry::End;
    entry = "C0=" + indexText + "%C1=" + dayIdText + "%C2=" + formatDate(date->getValue()) + "%";
    return Entry::Add;
}

CString TOUSpecDayConv::formatDate(const ByteArray& octets)
{
    if (octets.size() != 5)
        return CString();
    const unsigned year = (static_cast<unsigned>(octets[0]) << 8) | octets[1];
    const CString yearText = year == 0xFFFF ? CString("xxxx") : uint64ToString(year);
    const CString monthText = octets[2] == 0xFF ? CString("xx") : uint64ToString(octets[2]);
    const CString dayText = octets[3] == 0xFF ? CString("xx") : uint64ToString(octets[3]);
    return padded(dayText, 2) + "." + padded(monthText, 2) + "." + padded(yearText, 4);
}
