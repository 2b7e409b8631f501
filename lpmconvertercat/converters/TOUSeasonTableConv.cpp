#include "lpmconvertercat/converters/TOUSeasonTableConv.h"

#include <cstdio>

#include "base/StringList.h"
#include "lpmconvertercat/strategies/StrategyTrace.h"
#include "meterinterfacecat/morivacat/MorivaArray.h"
#include "meterinterfacecat/morivacat/MorivaOctetString.h"
#include "meterinterfacecat/morivacat/MorivaStructure.h"

namespace {

constexpr const char* kSeasonSource = "lpmconvertercat\\touseasontableconv";

// The filler entry has the ten tokens of a season entry, so that a table
// of fixed size converts its unused places too.
const TOUTableConv::Texts kSeasonTexts{
    kSeasonSource,
    "TOUSeasonTableConv: couldn't get access to logical and/or physical parts/attributes",
    nullptr,
    "TOUSeasonTableConv: couldn't access physical part special day entry",
    "TOUSeasonTableConv: special day entry logical part info syntax error (10 items expected)",
    "TOUSeasonTableConv: couldn't get access to the physical special day entries",
    "TOUSeasonTableConv: array element is not struct",
    "TOUSeasonTableConv: elements of struct not valid",
    "TOUSeasonTableConv: couldn't get access to logical parts/attributes",
    "C0=0%C1=0%C2=0.0%C3=0.0%",
    10,
    12,
};

MorivaOctetString* octetPart(MorivaStructure& element, const char* name)
{
    return dynamic_cast<MorivaOctetString*>(element.findByPath(name));
}

} // namespace

const TOUTableConv::Texts& TOUSeasonTableConv::texts() const
{
    return kSeasonTexts;
}

TOUTableConv::Fill TOUSeasonTableConv::fillElement(MorivaStructure& element, const StringList& tokens)
{
    MorivaOctetString* name = octetPart(element, "season_profile_name");
    MorivaOctetString* start = octetPart(element, "season_start");
    MorivaOctetString* week = octetPart(element, "week_name");
    if (name == nullptr || start == nullptr || week == nullptr)
        return Fill::PartsMissing;
    name->setValue({0x41});
    ByteArray weekName;
    appendTextToByteArray(tokens.getAt(3), weekName);
    week->setValue(weekName);
    bool dayOk = false, monthOk = false;
    const std::uint8_t day = convertToUInt8(trimmed(tokens.getAt(5)), dayOk);
    const std::uint8_t month = convertToUInt8(trimmed(tokens.getAt(6)), monthOk);
    start->setValue({0xFF, 0xFF, month, day, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x80, 0x00, 0xFF});
    strategyTrace::info(kSeasonSource, __LINE__, "TOUSeasonTableConv: generated the following season profile entry:");
    strategyTrace::info(kSeasonSource, __LINE__, "season start day: \t%d season start month: \t%d", day, month);
    strategyTrace::info(kSeasonSource, __LINE__, "week ID:\t%s ", tokens.getAt(3).GetString());
    return dayOk && monthOk ? Fill::Converted : Fill::ConversionFailed;
}

TOUTableConv::Entry TOUSeasonTableConv::formatEntry(MorivaArray& array, int i, CString& entry)
{
    if (structureAt(array, i) == nullptr) {
        traceError(__LINE__, kSeasonTexts.notStruct);
        return Entry::Invalid;
    }
    CString end = "31.12";
    if (MorivaStructure* next = structureAt(array, i + 1)) {
        MorivaOctetString* nextStart = octetPart(*next, "season_start");
        if (nextStart == nullptr) {
            traceError(__LINE__, kSeasonTexts.notValid);
            return Entry::Invalid;
        }
        end = formatDayMonth(nextStart->getValue());
    }
    MorivaStructure& element = *structureAt(array, i);
    MorivaOctetString* start = octetPart(element, "season_start");
    MorivaOctetString* week = octetPart(element, "week_name");
    if (start == nullptr || week == nullptr) {
        traceError(__LINE__, kSeasonTexts.notValid);
        return Entry::Invalid;
    }
    const CString first = formatDayMonth(start->getValue());
    if (first == "00.00") {
        traceError(__LINE__, kSeasonTexts.notValid);
        return Entry::Invalid;
    }
    entry = "C0=" + uint64ToString(static_cast<std::uint64_t>(i)) + "%C1=" + byteArrayToText(week->getValue()) +
            "%C2=" + first + "%C3=" + end + "%";
    return Entry::Add;
}

CString TOUSeasonTableConv::formatDayMonth(const ByteArray& octets)
{
    if (octets.size() != 12)
        return "00.00";
    char text[16];
    std::snprintf(text, sizeof text, "%02u.%02u", static_cast<unsigned>(octets[3]), static_cast<unsigned>(octets[2]));
    return text;
}
