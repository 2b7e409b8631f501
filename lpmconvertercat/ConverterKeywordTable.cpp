#include "lpmconvertercat/ConverterKeywordTable.h"

#include <array>

#include "lpmconvertercat/CreepThresholds.h"
#include "lpmconvertercat/CurrentValueConv.h"
#include "lpmconvertercat/DIVConv.h"
#include "lpmconvertercat/DispObjectConv.h"
#include "lpmconvertercat/DisplayAssignmentConv.h"
#include "lpmconvertercat/DisplayListConverter.h"
#include "lpmconvertercat/DisplayMAPConverter.h"
#include "lpmconvertercat/InstanceOnlyConv.h"
#include "lpmconvertercat/LogicalNameConv.h"
#include "lpmconvertercat/MULTConv.h"
#include "lpmconvertercat/MeasFactConv.h"
#include "lpmconvertercat/ObjectNameConv.h"
#include "lpmconvertercat/PhaseFailDet.h"
#include "lpmconvertercat/PrimaryValueConv.h"
#include "lpmconvertercat/ReplaceConv.h"
#include "lpmconvertercat/SETConv.h"
#include "lpmconvertercat/SETIfModifiedConv.h"
#include "lpmconvertercat/SUBConv.h"
#include "lpmconvertercat/SetIfAllowedConv.h"
#include "lpmconvertercat/SetLogicalNameConv.h"
#include "lpmconvertercat/TOUConv.h"
#include "lpmconvertercat/TOUDayTableConv.h"
#include "lpmconvertercat/TOUSeasonTableConv.h"
#include "lpmconvertercat/TOUSpecDayConv.h"
#include "lpmconvertercat/TOUWeekTableConv.h"
#include "lpmconvertercat/TouchConv.h"
#include "lpmconvertercat/UTCDispConv.h"
#include "lpmconvertercat/UnitScaleConv.h"

namespace {

using ConverterMaker = MorivaConverter* (*)();

template <class T>
MorivaConverter* makeConverter()
{
    return new T;
}

struct KeywordEntry {
    const char* keyword;
    ConverterMaker make; // null: the class is not part of this program yet
};

constexpr std::array<KeywordEntry, 48> kConverterKeywords{{
    {"SET", &makeConverter<SETConv>},
    {"MULT", &makeConverter<MULTConv>},
    {"DIV", &makeConverter<DIVConv>},
    {"SUB", &makeConverter<SUBConv>},
    {"PhaseFail", &makeConverter<PhaseFailDet>},
    {"Creep", &makeConverter<CreepThresholds>},
    {"MeasFact", &makeConverter<MeasFactConv>},
    {"DisplayObject", &makeConverter<DispObjectConv>},
    {"DisplayList", &makeConverter<DisplayListConverter>},
    {"DisplayMap", &makeConverter<DisplayMAPConverter>},
    {"DisplayMapSorvik", &makeConverter<DisplayMAPSorvikConverter>},
    {"ProfileMap", nullptr},
    {"CaptureObjects", nullptr},
    {"ResetAction", nullptr},
    {"LogicalNameConv", &makeConverter<LogicalNameConv>},
    {"CurrentValueConv", &makeConverter<CurrentValueConv>},
    {"UnitScaleConv", &makeConverter<UnitScaleConv>},
    {"UTCDispConv", &makeConverter<UTCDispConv>},
    {"TOUSpecDayConv", &makeConverter<TOUSpecDayConv>},
    {"TOUSeasonTableConv", &makeConverter<TOUSeasonTableConv>},
    {"TOUWeekTableConv", &makeConverter<TOUWeekTableConv>},
    {"TOUDayTableConv", &makeConverter<TOUDayTableConv>},
    {"SetLogicalNameConv", &makeConverter<SetLogicalNameConv>},
    {"SetActionScript", nullptr},
    {"REPLACE", &makeConverter<ReplaceConv>},
    {"LOAD_PROFILE_HEADER", nullptr},
    {"LOAD_PROFILE_PARAMETER", nullptr},
    {"COSEM_PROFILE_PARAMETER", nullptr},
    {"LOAD_PROFILE_BUFFER", nullptr},
    {"PROFILE_BUFFER", nullptr},
    {"TOUCH", &makeConverter<TouchConv>},
    {"ResetCaptureObjects", nullptr},
    {"RangeDescrR5Conv", nullptr},
    {"RangeDescrR6Conv", nullptr},
    {"IECProfileBufferConv", nullptr},
    {"RangeDescrW5Conv", nullptr},
    {"ObjectNameConv", &makeConverter<ObjectNameConv>},
    {"UtcToIecConv", nullptr},
    {"INSTANCE_ONLY", &makeConverter<InstanceOnlyConv>},
    {"TOUConv", &makeConverter<TOUConv>},
    {"MonitoredValue", nullptr},
    {"PrimaryValue", &makeConverter<PrimaryValueConv>},
    {"SETIfModified", &makeConverter<SETIfModifiedConv>},
    {"SETIfAllowed", &makeConverter<SetIfAllowedConv>},
    {"IECReadoutList", nullptr},
    {"IECDisplayList", nullptr},
    {"BelmoraICS", nullptr},
    {"DisplayAssignment", &makeConverter<DisplayAssignmentConv>},
}};

const KeywordEntry* findKeyword(const CString& keyword)
{
    for (const KeywordEntry& entry : kConverterKeywords)
        if (keyword == entry.keyword)
            return &entry;
    return nullptr;
}

} // namespace

std::unique_ptr<MorivaConverter> ConverterKeywordTable::create(const CString& keyword)
{
    const KeywordEntry* entry = findKeyword(keyword);
    if (!entry || !entry->make)
        return nullptr;
    return std::unique_ptr<MorivaConverter>(entry->make());
}

bool ConverterKeywordTable::isKeyword(const CString& keyword)
{
    return findKeyword(keyword) != nullptr;
}
