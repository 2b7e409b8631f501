#include "lpmconvertercat/framework/ConverterKeywordTable.h"

#include <array>

#include "lpmconvertercat/converters/BelmoraICSConv.h"
#include "lpmconvertercat/converters/CaptureObjectsConv.h"
#include "lpmconvertercat/converters/CreepThresholds.h"
#include "lpmconvertercat/converters/CurrentValueConv.h"
#include "lpmconvertercat/converters/DIVConv.h"
#include "lpmconvertercat/converters/DispObjectConv.h"
#include "lpmconvertercat/converters/DisplayAssignmentConv.h"
#include "lpmconvertercat/converters/DisplayListConverter.h"
#include "lpmconvertercat/converters/DisplayMAPConverter.h"
#include "lpmconvertercat/converters/IECDisplayListConv.h"
#include "lpmconvertercat/converters/IECProfileBufferConv.h"
#include "lpmconvertercat/converters/IECReadoutListConv.h"
#include "lpmconvertercat/converters/InstanceOnlyConv.h"
#include "lpmconvertercat/converters/LoadProfileBufferConv.h"
#include "lpmconvertercat/converters/LoadProfileHeaderConv.h"
#include "lpmconvertercat/converters/LoadProfileParamConv.h"
#include "lpmconvertercat/converters/LogicalNameConv.h"
#include "lpmconvertercat/converters/MULTConv.h"
#include "lpmconvertercat/converters/MeasFactConv.h"
#include "lpmconvertercat/converters/MonitoredValueConv.h"
#include "lpmconvertercat/converters/ObjectNameConv.h"
#include "lpmconvertercat/converters/PhaseFailDet.h"
#include "lpmconvertercat/converters/PrimaryValueConv.h"
#include "lpmconvertercat/converters/ProfileMAPConv.h"
#include "lpmconvertercat/converters/RangeDescrR5Conv.h"
#include "lpmconvertercat/converters/RangeDescrR6Conv.h"
#include "lpmconvertercat/converters/RangeDescrW5Conv.h"
#include "lpmconvertercat/converters/ReplaceConv.h"
#include "lpmconvertercat/converters/ResetActionConv.h"
#include "lpmconvertercat/converters/ResetCaptureObjectsConv.h"
#include "lpmconvertercat/converters/SETConv.h"
#include "lpmconvertercat/converters/SETIfModifiedConv.h"
#include "lpmconvertercat/converters/SUBConv.h"
#include "lpmconvertercat/converters/SetActionScript.h"
#include "lpmconvertercat/converters/SetIfAllowedConv.h"
#include "lpmconvertercat/converters/SetLogicalNameConv.h"
#include "lpmconvertercat/converters/TOUConv.h"
#include "lpmconvertercat/converters/TOUDayTableConv.h"
#include "lpmconvertercat/converters/TOUSeasonTableConv.h"
#include "lpmconvertercat/converters/TOUSpecDayConv.h"
#include "lpmconvertercat/converters/TOUWeekTableConv.h"
#include "lpmconvertercat/converters/TouchConv.h"
#include "lpmconvertercat/converters/UTCDispConv.h"
#include "lpmconvertercat/converters/UnitScaleConv.h"
#include "lpmconvertercat/converters/UtcToIecConv.h"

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
