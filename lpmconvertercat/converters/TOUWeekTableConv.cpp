/*
 * Maps one week entry between its text fields and a structure that holds a week name and seven day
 * ids. fillElement writes the tokens of an entry into a structure, and formatEntry builds the
 * entry text from an array element. Both look up the members through findWeekParts first and give
 * up before using any of them when one is missing. Problems go back to the caller as Fill or Entry
 * values, so neither method decides what happens to the table as a whole.
 */
#include "lpmconvertercat/converters/TOUWeekTableConv.h"

#include "base/StringList.h"
#include "lpmconvertercat/strategies/StrategyTrace.h"
#include "meterinterfacecat/morivacat/MorivaArray.h"
#include "meterinterfacecat/morivacat/MorivaIntegers.h"
#include "meterinterfacecat/morivacat/MorivaOctetString.h"
#include "meterinterfacecat/morivacat/MorivaStructure.h"

namespace {

constexpr const char* kWeekSource = "lpmconvertercat\\touweektableconv";
constexpr const char* kWeekDays[7] = {"monday", "tuesday", "wednesday", "thursday", "friday", "saturday", "sunday"};

// The 16 tokens are the eight keys C0 to C7, each followed by its value, so values sit at the odd
// indexes 1 to 15 that fillElement reads.
const TOUTableConv::Texts kWeekTexts{
    kWeekSource,
    "TOUWeekTableConv: couldn't get access to logical and/or physical parts/attributes",
    nullptr,
    "TOUWeekTableConv: couldn't access physical part week entry",
    "TOUWeekTableConv: week entry logical part info syntax error",
    "TOUWeekTableConv: couldn't get access to the physical week entries",
    "TOUWeekTableConv: array element is not struct",
    "TOUWeekTableConv: elements of struct not valid",
    "TOUWeekTableConv: couldn't get access to the logical OctetString \"WeekTable,Table,0\"",
    "C0=0%C1=0%C2=0%C3=0%C4=0%C5=0%C6=0%C7=0%",
    16,
    12,
};

struct WeekParts {
    MorivaOctetString* name = nullptr;
    MorivaUInt8* days[7] = {};
};

// A member that is absent and one of another type both end as a null pointer, because the cast
// fails on either. The result is true only when the name and all seven days were found.
bool findWeekParts(MorivaStructure& element, WeekParts& parts)
{
    parts.name = dynamic_cast<MorivaOctetString*>(element.findByPath("week_profile_name"));
    bool all = parts.name != nullptr;
    for (int d = 0; d < 7; ++d) {
        parts.days[d] = dynamic_cast<MorivaUInt8*>(element.findByPath(kWeekDays[d]));
        all = all && parts.days[d] != nullptr;
    }
    return all;
}

} // namespace

const TOUTableConv::Texts& TOUWeekTableConv::texts() const
{
    return kWeekTexts;
}

TOUTableConv::Fill TOUWeekTableConv::fillElement(MorivaStructure& element, const StringList& tokens)
{
    WeekParts parts;
    if (!findWeekParts(element, parts))
        return Fill::PartsMissing;
    ByteArray name;
    appendTextToByteArray(tokens.getAt(1), name);
    parts.name->setValue(name);
    bool allOk = true;
    int ids[7];
    // Monday is token 3 and Sunday token 15. A bad id does not stop the loop: the other days are
    // still stored, and the failure is reported only through the return value.
    for (int d = 0; d < 7; ++d) {
        bool ok = false;
        ids[d] = convertToUInt8(trimmed(tokens.getAt(3 + 2 * d)), ok);
        allOk = allOk && ok;
        parts.days[d]->setValue(static_cast<std::uint8_t>(ids[d]));
    }
    strategyTrace::info(kWeekSource, __LINE__, "TOUWeekTableConv: generated the following week profile entry:");
    strategyTrace::info(kWeekSource, __LINE__, "week ID: \t%s", tokens.getAt(1).GetString());
    strategyTrace::info(kWeekSource, __LINE__, "Monday ID:\t%d, Tuesday ID:\t%d", ids[0], ids[1]);
    strategyTrace::info(kWeekSource, __LINE__, "Wednesday ID:\t%d, Thursday ID:\t%d", ids[2], ids[3]);
    strategyTrace::info(kWeekSource, __LINE__, "Friday ID:\t%d, Saturday ID:\t%d", ids[4], ids[5]);
    strategyTrace::info(kWeekSource, __LINE__, "Sunday ID:\t%d", ids[6]);
    return allOk ? Fill::Converted : Fill::ConversionFailed;
}

TOUTableConv::Entry TOUWeekTableConv::formatEntry(MorivaArray& array, int i, CString& entry)
{
    MorivaStructure* element = structureAt(array, i);
    if (element == nullptr) {
        traceError(__LINE__, kWeekTexts.notStruct);
        return Entry::Invalid;
    }
    WeekParts parts;
    if (!findWeekParts(*element, parts)) {
        traceError(__LINE__, kWeekTexts.notValid);
        return Entry::Invalid;
    }
    const CString name = byteArrayToText(parts.name->getValue());
    // The end of the table is an element with the name "0" and seven ids of 0, the same content as
    // the default entry. A name "0" with Monday set to 1 is still a real entry.
    bool end = name == "0";
    CString text = "C0=" + name;
    for (int d = 0; d < 7; ++d) {
        const CString id = uint8ToString(parts.days[d]->getValue());
        end = end && id == "0";
        text += "%C" + uint64ToString(static_cast<std::uint64_t>(d + 1)) + "=" + id;
    }
    if (end)
        return Entry::End;
    // The loop puts "%" before each day field, so the last field gets its own here. On End and
    // Invalid the caller's entry text stays as it was.
    entry = text + "%";
    return Entry::Add;
}
