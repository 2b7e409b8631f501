#include "lpmconvertercat/ConverterKeywordTable.h"

#include <array>

#include "lpmconvertercat/BelmoraICSConv.h"
#include "lpmconvertercat/CaptureObjectsConv.h"
#include "lpmconvertercat/CreepThresholds.h"
#include "lpmconvertercat/CurrentValueConv.h"
#include "lpmconvertercat/DIVConv.h"
#include "lpmconvertercat/DispObjectConv.h"
#include "lpmconvertercat/DisplayAssignmentConv.h"
#include "lpmconvertercat/DisplayListConverter.h"
#include "lpmconvertercat/DisplayMAPConverter.h"
#include "lpmconvertercat/IECDisplayListConv.h"
#include "lpmconvertercat/IECProfileBufferConv.h"
#include "lpmconvertercat/IECReadoutListConv.h"
#include "lpmconvertercat/InstanceOnlyConv.h"
#include "lpmconvertercat/LoadProfileBufferConv.h"
#include "lpmconvertercat/LoadProfileHeaderConv.h"
#include "lpmconvertercat/LoadProfileParamConv.h"
#include "lpmconvertercat/LogicalNameConv.h"
#include "lpmconvertercat/MULTConv.h"
#include "lpmconvertercat/MeasFactConv.h"
#include "lpmconvertercat/MonitoredValueConv.h"
#include "lpmconvertercat/ObjectNameConv.h"
#include "lpmconvertercat/PhaseFailDet.h"
#include "lpmconvertercat/PrimaryValueConv.h"
#include "lpmconvertercat/ProfileMAPConv.h"
#include "lpmconvertercat/RangeDescrR5Conv.h"
#include "lpmconvertercat/RangeDescrR6Conv.h"
#include "lpmconvertercat/RangeDescrW5Conv.h"
#include "lpmconvertercat/ReplaceConv.h"
#include "lpmconvertercat/ResetActionConv.h"
#include "lpmconvertercat/ResetCaptureObjectsConv.h"
#include "lpmconvertercat/SETConv.h"
#include "lpmconvertercat/SETIfModifiedConv.h"
#include "lpmconvertercat/SUBConv.h"
#include "lpmconvertercat/SetActionScript.h"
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
#include "lpmconvertercat/UtcToIecConv.h"

namespace {

using ConverterMaker = MorivaConverter* (*)();

template <class T>
MorivaConverter* makeConverter()
{
    return new T;
}

// The classes whose keyword gives them a mode.
template <class T, int Mode>
MorivaConverter* makeConverterWithMode()
{
    return new T(Mode);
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
    {"ProfileMap", &makeConverter<ProfileMAPConv>},
    {"CaptureObjects", &makeConverter<CaptureObjectsConv>},
    {"ResetAction", &makeConverter<ResetActionConv>},
    {"LogicalNameConv", &makeConverter<LogicalNameConv>},
    {"CurrentValueConv", &makeConverter<CurrentValueConv>},
    {"UnitScaleConv", &makeConverter<UnitScaleConv>},
    {"UTCDispConv", &makeConverter<UTCDispConv>},
    {"TOUSpecDayConv", &makeConverter<TOUSpecDayConv>},
    {"TOUSeasonTableConv", &makeConverter<TOUSeasonTableConv>},
    {"TOUWeekTableConv", &makeConverter<TOUWeekTableConv>},
    {"TOUDayTableConv", &makeConverter<TOUDayTableConv>},
    {"SetLogicalNameConv", &makeConverter<SetLogicalNameConv>},
    {"SetActionScript", &makeConverter<SetActionScript>},
    {"REPLACE", &makeConverter<ReplaceConv>},
    {"LOAD_PROFILE_HEADER", &makeConverter<LoadProfileHeaderConv>},
    {"LOAD_PROFILE_PARAMETER", &makeConverterWithMode<LoadProfileParamConv, 0>},
    {"COSEM_PROFILE_PARAMETER", &makeConverterWithMode<LoadProfileParamConv, 1>},
    {"LOAD_PROFILE_BUFFER", &makeConverterWithMode<LoadProfileBufferConv, 0>},
    {"PROFILE_BUFFER", &makeConverterWithMode<LoadProfileBufferConv, 1>},
    {"TOUCH", &makeConverter<TouchConv>},
    {"ResetCaptureObjects", &makeConverter<ResetCaptureObjectsConv>},
    {"RangeDescrR5Conv", &makeConverter<RangeDescrR5Conv>},
    {"RangeDescrR6Conv", &makeConverter<RangeDescrR6Conv>},
    {"IECProfileBufferConv", &makeConverter<IECProfileBufferConv>},
    {"RangeDescrW5Conv", &makeConverter<RangeDescrW5Conv>},
    {"ObjectNameConv", &makeConverter<ObjectNameConv>},
    {"UtcToIecConv", &makeConverter<UtcToIecConv>},
    {"INSTANCE_ONLY", &makeConverter<InstanceOnlyConv>},
    {"TOUConv", &makeConverter<TOUConv>},
    {"MonitoredValue", &makeConverter<MonitoredValueConv>},
    {"PrimaryValue", &makeConverter<PrimaryValueConv>},
    {"SETIfModified", &makeConverter<SETIfModifiedConv>},
    {"SETIfAllowed", &makeConverter<SetIfAllowedConv>},
    {"IECReadoutList", &makeConverter<IECReadoutListConv>},
    {"IECDisplayList", &makeConverter<IECDisplayListConv>},
    {"BelmoraICS", &makeConverter<BelmoraICSConv>},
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
