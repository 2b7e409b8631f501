#include "lpmconvertercat/framework/DDConverterBase.h"

#include <algorithm>

#include "base/ResourceMgmt.h"
#include "base/StreamReader.h"
#include "base/StringList.h"
#include "base/Tracer.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "devicedescriptioncat/meterquery/DD_Designation.h"
#include "devicedescriptioncat/meterquery/DD_Objects.h"
#include "lpmconvertercat/converters/CaptureObjectsConv.h"
#include "lpmconvertercat/converters/GenericArrayConverter.h"
#include "lpmconvertercat/framework/ConverterPhase.h"
#include "lpmconvertercat/framework/LPMTracer.h"
#include "lpmconvertercat/framework/MorivaConverter.h"
#include "lpmconvertercat/strategies/StrategyTrace.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaPartFlags.h"
#include "meterinterfacecat/morivacat/MorivaSecrets.h"

namespace {

constexpr const char* kBaseSource = "lpmconvertercat\\ddconverterbase";
constexpr const char* kRunSucceeded = "Converter Number %d : %s update successful\n";
constexpr const char* kRunFailed = "Converter Number %d : %s update failed\n";
constexpr const char* kInvalidConverter = "Converter Number %d : Invalid Converter (Part pointers removed?)\n";

std::array<std::uint32_t, DDConverterBase::kLoopCounterCount>& loopCounters()
{
    static std::array<std::uint32_t, DDConverterBase::kLoopCounterCount> counters{};
    return counters;
}

constexpr std::array<const char*, DDConverterBase::kLoopCounterCount> kLoopCounterNames{
    "MainLoopCount",       "PMarkedLoopCount",      "LMarkedLoopCount",           "PFMarkedLoopCount",
    "LFMarkedLoopCount",   "PReadOnlyLoopCount",    "PWriteOnlyLoopCount",        "PConvertedLoopCount",
    "PSpecialConvertedLoopCount", "LInMarkedLoopCount", "LReadOnlyLoopCount", "LWriteOnlyLoopCount",
    "LConvertedLoopCount", "LSpecialConvertedLoopCount"};

bool isWriteOption(std::uint8_t option)
{
    return option == 1 || option == 5;
}

bool isReadOption(std::uint8_t option)
{
    return option == 2 || option == 4;
}

const char* sideWord(bool physical)
{
    return physical ? "physical" : "logical";
}

// The "|"-separated names of a groups text, empty ones dropped.
std::vector<CString> groupNames(const CString& groups)
{
    const StringList list(groups, "|", true);
    std::vector<CString> names;
    for (int i = 0; i < list.getCount(); ++i)
        names.push_back(list.getAt(i));
    return names;
}

CString formatText(const char* format, int number, const char* word)
{
    CString text;
    text.Format(format, number, word);
    return text;
}

void traceCount(const char* format, int count, const char* word, bool errorWhenNotZero)
{
    if (errorWhenNotZero && count != 0)
        strategyTrace::error(kBaseSource, __LINE__, format, count, word);
    else
        strategyTrace::info(kBaseSource, __LINE__, format, count, word);
}

// Whether the converter passes the flag test of one side: a mask of 0
// passes untested; each way of passing has its counter.
bool passesFlagTest(MorivaConverter& converter, bool physicalSide, DWORD mask, DDConverterBase::LoopCounter untested,
                    DDConverterBase::LoopCounter flagged, std::uint32_t* counters)
{
    if (mask == 0) {
        ++counters[untested];
        return true;
    }
    if (!converter.isAnyFlagged(physicalSide, mask))
        return false;
    ++counters[flagged];
    return true;
}

CString loadText(UINT id, const char* fallback)
{
    CString text(fallback);
    ResourceMgmt::loadString(text, id);
    return text;
}

} // namespace

void DDConverterBase::FailureList::add(std::int64_t number)
{
    ++m_count;
    if (m_count < kEllipsisAbove && std::find(m_numbers.begin(), m_numbers.end(), number) == m_numbers.end())
        m_numbers.push_back(number);
}

CString DDConverterBase::FailureList::getText() const
{
    CString text;
    for (std::int64_t number : m_numbers)
        text.AppendFormat(",%lld", static_cast<long long>(number));
    return text;
}

DDConverterBase::DDConverterBase() : ErrorHandlerInterface(kCategory) {}

DDConverterBase::~DDConverterBase()
{
    // The infos and the physical description go before the converters; a
    // strategy that loses its part then only marks its converter invalid.
    m_physicalInfo.reset();
    m_logicalInfo.reset();
    m_groups.removeAll();
    m_physical.reset();
    m_converters.clear();
}

void DDConverterBase::setPhysicalDescription(DeviceDescription* description)
{
    if (m_physical.get() != description) {
        m_physicalInfo.reset();
        m_physical.reset(description);
    }
}

void DDConverterBase::setLogicalDescription(DeviceDescription* description)
{
    if (m_logical != description)
        m_logicalInfo.reset();
    m_logical = description;
}

ModelInfo* DDConverterBase::getLogicalModelInfo()
{
    if (!m_logicalInfo)
        m_logicalInfo = std::make_unique<ModelInfo>(m_logical);
    return m_logicalInfo.get();
}

ModelInfo* DDConverterBase::getPhysicalModelInfo()
{
    if (!m_physicalInfo)
        m_physicalInfo = std::make_unique<ModelInfo>(m_physical.get());
    return m_physicalInfo.get();
}

void DDConverterBase::appendConverter(std::unique_ptr<MorivaConverter> converter)
{
    converter->getInfo().setOwner(this);
    m_converters.push_back(std::move(converter));
}

MorivaConverter* DDConverterBase::getConverter(int index) const
{
    if (index < 0 || index >= getConverterCount())
        return nullptr;
    return m_converters[static_cast<size_t>(index)].get();
}

std::vector<MorivaConverter*> DDConverterBase::allConverters() const
{
    std::vector<MorivaConverter*> list;
    list.reserve(m_converters.size());
    for (const auto& converter : m_converters)
        list.push_back(converter.get());
    return list;
}

CString DDConverterBase::composeFailureText(const CString& list, int count, bool byConverterNumber)
{
    CString text = loadText(7500, "Number of failed Converter(s):");
    text.AppendFormat(" %d\n\n", count);
    text += byConverterNumber ? loadText(7501, "Converter Number(s)") : loadText(7502, "Line Number(s):");
    text += " ";
    text += list.Left(1) == "," ? list.Mid(1) : list;
    if (count > kEllipsisAbove)
        text += "...";
    return text;
}

std::uint32_t DDConverterBase::getLoopCounter(LoopCounter counter)
{
    return loopCounters()[static_cast<size_t>(counter)];
}

void DDConverterBase::clearLoopCounters()
{
    loopCounters().fill(0);
}

void DDConverterBase::countLoop(LoopCounter counter)
{
    ++loopCounters()[static_cast<size_t>(counter)];
}

void DDConverterBase::traceLoopCounters(const char* heading)
{
    CString text(heading);
    for (int i = 0; i < kLoopCounterCount; ++i) {
        text.AppendFormat("%-27s[%5u]", kLoopCounterNames[static_cast<size_t>(i)],
                          static_cast<unsigned>(loopCounters()[static_cast<size_t>(i)]));
        if (i + 1 < kLoopCounterCount)
            text += "\n";
    }
    strategyTrace::info(kBaseSource, __LINE__, "%s", text.GetString());
}

void DDConverterBase::traceBanner(const char* title, int ruleLength)
{
    CString text(title);
    text += "\n";
    text += CString(' ', 33);
    text += CString('-', ruleLength);
    strategyTrace::info(kBaseSource, __LINE__, "%s", text.GetString());
}

bool DDConverterBase::isAdmitted(RunKind run, MorivaConverter& converter)
{
    const int phase = getConverterPhase();
    switch (run) {
    case RunKind::Logical:
        if (phase == 1)
            return true;
        if (phase == 5)
            return converter.isSelected();
        // Phase 6 reads back everything but what is only ever written.
        if (phase == 6)
            return !isWriteOption(converter.getTransferOption());
        return false;
    case RunKind::Physical:
        if (phase == 1)
            return true;
        if (phase == 2)
            return converter.hasNoConstantSource();
        if (phase >= 3 && phase <= 5)
            return converter.isSelected();
        return false;
    case RunKind::Groups:
    case RunKind::Marking:
        if (phase == 1)
            return true;
        if (phase == 3 || phase == 4)
            return converter.isSelected();
        return false;
    }
    return false;
}

DWORD DDConverterBase::withholdTransferMarks(std::uint8_t option, DWORD mask)
{
    if (isWriteOption(option)) {
        countLoop(PWriteOnlyLoopCount);
        mask &= ~DWORD{0x1};
    }
    if (isReadOption(option)) {
        countLoop(PReadOnlyLoopCount);
        mask &= ~DWORD{0x2};
    }
    return mask;
}

bool DDConverterBase::runConverter(MorivaConverter& converter, bool physical, int& ok, FailureList& failures,
                                   bool* wasWrapped)
{
    MorivaConvInfo& info = converter.getInfo();
    const int number = info.getNumber();
    const int line = info.getLineNumber();
    bool result = false;
    if (!info.isUsable()) {
        LPMTracer::traceErrorAtLine(formatText(kInvalidConverter, number, ""), line);
        failures.add(number);
        return false;
    }
    // The strategies trace the values they move: never those of a secret.
    ModelInfo bound;
    converter.collectLogicalParts(bound);
    converter.collectPhysicalParts(bound);
    const strategyTrace::SecretsMasked masked(morivaSecrets::bindsSecret(bound));
    if (info.getAccessKind() == MorivaConvInfo::ACCESS_PLAIN) {
        result = physical ? converter.updatePhysicalPart() : converter.updateLogicalPart();
        if (wasWrapped)
            *wasWrapped = false;
    } else {
        GenericArrayConverter wrapper(converter);
        result = physical ? wrapper.updatePhysicalPart() : wrapper.updateLogicalPart();
        if (wasWrapped)
            *wasWrapped = true;
    }
    if (result) {
        LPMTracer::traceInfoAtLine(formatText(kRunSucceeded, number, sideWord(physical)), line);
        ++ok;
    } else {
        LPMTracer::traceErrorAtLine(formatText(kRunFailed, number, sideWord(physical)), line);
        failures.add(number);
    }
    return result;
}

void DDConverterBase::updateLogicalDD(ConverterProgress* progress)
{
    updateAll(false, progress);
}

void DDConverterBase::updatePhysicalDD(ConverterProgress* progress)
{
    updateAll(true, progress);
}

void DDConverterBase::updateAll(bool physical, ConverterProgress* progress)
{
    if (progress)
        progress->setProgressRange(0, getConverterCount(), 5, false);
    if (physical) {
        unmarkPhysicalDD();
        CaptureObjectsConv::resetCache();
    }
    strategyTrace::info(kBaseSource, __LINE__, "%s%s",
                        physical ? "***** starting physical update " : "***** starting logical update ",
                        CString('.', 49).GetString());
    int ok = 0;
    FailureList failures;
    const RunKind run = physical ? RunKind::Physical : RunKind::Logical;
    for (const auto& converter : m_converters) {
        if (isAdmitted(run, *converter))
            runConverter(*converter, physical, ok, failures);
        notify();
    }
    if (physical)
        CaptureObjectsConv::releaseCache();
    if (physical)
        traceBanner("***** Physical DD Update *****", 30);
    else
        traceBanner("***** Logical DD Update *****", 29);
    traceCount("***** %d %s updates successful *****", ok, sideWord(physical), false);
    traceCount("***** %d %s updates failed *****", failures.getCount(), sideWord(physical), true);
    if (failures.getCount() > 0) {
        resetError();
        setError(physical ? ERR_PHYSICAL_UPDATE : ERR_LOGICAL_UPDATE, 1,
                 composeFailureText(failures.getText(), failures.getCount(), true));
    }
}

void DDConverterBase::updateGroups(const CString& groups, bool physical)
{
    LPMTracer::readSettings();
    const CString extended = groups + "|" + ConverterGroupTable::kAllGroup;
    if (physical)
        unmarkPhysicalDD();
    strategyTrace::info(kBaseSource, __LINE__, "***** staring %s group update %s", sideWord(physical),
                        CString('.', 49).GetString());
    CaptureObjectsConv::resetCache();
    int ok = 0;
    FailureList failures;
    for (const CString& name : groupNames(extended)) {
        const std::vector<MorivaConverter*>* converters = m_groups.getConverters(name);
        if (!converters)
            continue;
        for (MorivaConverter* converter : *converters) {
            if (isAdmitted(RunKind::Groups, *converter))
                runConverter(*converter, physical, ok, failures);
            notify();
        }
    }
    CaptureObjectsConv::releaseCache();
    strategyTrace::info(kBaseSource, __LINE__, "***** %s DD Update *****\n%s%s", physical ? "Physical" : "Logical",
                        CString(' ', 33).GetString(), CString('-', 29).GetString());
    strategyTrace::info(kBaseSource, __LINE__, "***** Groups \"%s\" updated *****", extended.GetString());
    traceCount("***** %d %s updates successful *****", ok, sideWord(physical), false);
    traceCount("***** %d %s updates failed *****", failures.getCount(), sideWord(physical), true);
    if (failures.getCount() > 0) {
        resetError();
        setError(physical ? ERR_PHYSICAL_UPDATE : ERR_LOGICAL_UPDATE, 0);
    }
    // Only what is always written stays marked after a group update.
    if (physical)
        markPhysicalByGroups(groups, true, true);
}

int DDConverterBase::flagDrivenLoop(const std::vector<MorivaConverter*>& converters, int side, DWORD logicalMask,
                                    DWORD physicalMask, DWORD setMask, FailureList& failures)
{
    CaptureObjectsConv::resetCache();
    int ok = 0;
    for (MorivaConverter* converter : converters) {
        countLoop(MainLoopCount);
        MorivaConvInfo& info = converter->getInfo();
        if (!info.isUsable()) {
            LPMTracer::traceErrorAtLine(formatText(kInvalidConverter, info.getNumber(), ""), info.getLineNumber());
            continue;
        }
        std::uint32_t* counters = loopCounters().data();
        const bool passes =
            passesFlagTest(*converter, false, logicalMask, PMarkedLoopCount, PFMarkedLoopCount, counters) &&
            passesFlagTest(*converter, true, physicalMask, LMarkedLoopCount, LFMarkedLoopCount, counters);
        if (passes) {
            const std::uint8_t option = converter->getTransferOption();
            if (side == SIDE_PHYSICAL) {
                const DWORD mask = withholdTransferMarks(option, setMask);
                if (mask != 0)
                    converter->setFlagsOnParts(true, mask);
                if (!isReadOption(option)) {
                    if (option == 5)
                        converter->markPhysicalParts();
                    bool wrapped = false;
                    runConverter(*converter, true, ok, failures, &wrapped);
                    countLoop(wrapped ? PSpecialConvertedLoopCount : PConvertedLoopCount);
                    CaptureObjectsConv::releaseCache();
                }
            } else {
                countLoop(LInMarkedLoopCount);
                if (setMask != 0)
                    converter->setFlagsOnParts(false, setMask);
                if (isWriteOption(option) || option == 3) {
                    countLoop(LReadOnlyLoopCount);
                } else {
                    countLoop(LWriteOnlyLoopCount);
                    bool wrapped = false;
                    runConverter(*converter, false, ok, failures, &wrapped);
                    countLoop(wrapped ? LSpecialConvertedLoopCount : LConvertedLoopCount);
                }
            }
        }
        notify();
    }
    return ok;
}

bool DDConverterBase::updateWithSummary(int side, DWORD logicalMask, DWORD physicalMask, DWORD setMask,
                                        const CString& groups)
{
    LPMTracer::readSettings();
    clearLoopCounters();
    const bool physical = side == SIDE_PHYSICAL;
    FailureList failures;
    int ok = 0;
    if (groups.IsEmpty()) {
        ok = flagDrivenLoop(allConverters(), side, logicalMask, physicalMask, setMask, failures);
        traceBanner("***** update summary *****", 31);
    } else {
        for (const CString& name : groupNames(groups))
            if (const std::vector<MorivaConverter*>* converters = m_groups.getConverters(name))
                ok += flagDrivenLoop(*converters, side, logicalMask, physicalMask, setMask, failures);
        strategyTrace::info(kBaseSource, __LINE__, "***** %s DD Update *****\n%s%s",
                            physical ? "Physical" : "Logical", CString(' ', 33).GetString(),
                            CString('-', 29).GetString());
        strategyTrace::info(kBaseSource, __LINE__, "***** Groups \"%s\" updated *****", groups.GetString());
    }
    traceCount("***** %d %s updates successful *****", ok, sideWord(physical), false);
    traceCount("***** %d %s updates failed *****", failures.getCount(), sideWord(physical), true);
    if (failures.getCount() > 0 && !groups.IsEmpty()) {
        resetError();
        setError(physical ? ERR_PHYSICAL_UPDATE : ERR_LOGICAL_UPDATE, 1,
                 composeFailureText(failures.getText(), failures.getCount(), true));
    }
    traceLoopCounters("\nupdate\n=========\n");
    if (m_logical)
        m_logical->refreshHelper();
    return true;
}

bool DDConverterBase::isAvailable(const CString& availability, DD_Helper* helper, MorivaConvInfo* info, Tracer*)
{
    if (availability.IsEmpty() || helper == nullptr)
        return true;
    bool available = true;
    if (availability.GetLength() == 6 && availability[0] == '$') {
        available = helper->objects().isObjectAvailable(availability.Mid(1));
    } else {
        int feature = -1;
        for (size_t i = 0; i < kFeatureNames.size(); ++i)
            if (availability.CompareNoCase(kFeatureNames[i]) == 0) {
                feature = static_cast<int>(i);
                break;
            }
        switch (feature) {
        case 0: available = helper->designation().hasLoadProfile(); break;
        case 1: available = helper->designation().hasSecondLoadProfile(); break;
        case 2: available = helper->hasStoredValues(); break;
        case 3: available = helper->hasDemand(); break;
        case 4: available = helper->designation().isVariantLetterF(); break;
        case 5: available = helper->designation().isVariantLetterT(); break;
        case 6: available = helper->designation().hasShortMessageSystem(); break;
        case 7: available = helper->designation().hasComBoard(); break;
        case 8: available = !helper->isVariantOne(); break;
        case 9: available = !(helper->getDesignationDigit14() == 2 && helper->getDesignationDigit15() == 4); break;
        case 10: available = helper->getDesignationDigit14() == 2 && helper->getDesignationDigit15() == 4; break;
        default: break;
        }
    }
    if (!available)
        strategyTrace::info(kBaseSource, __LINE__, "AVAILABLE: Converter %d not instanciated",
                            info ? info->getNumber() : 0);
    return available;
}

void DDConverterBase::instanciateConverters(std::istream& body, const CString& endMarker)
{
    m_instantiatedCount = 0;
    m_failedCount = 0;
    StreamReader reader(body, true);
    reader.removeQuotePair('"', '"');
    reader.setCountLines(true);
    reader.addToLineNumber(static_cast<int>(m_headerLineCount));
    DD_Helper* helper = m_logical ? m_logical->getHelper() : nullptr;
    FailureList failures;
    bool atEnd = false;
    while (!atEnd) {
        CString token = reader.getToken();
        if (token.IsEmpty() || (!endMarker.IsEmpty() && token == endMarker))
            break;
        CString command;
        while (token != "end") {
            command += " ";
            command += token;
            token = reader.getToken();
            if (token.IsEmpty() || (!endMarker.IsEmpty() && token == endMarker)) {
                atEnd = true;
                break;
            }
        }
        if (command.IsEmpty())
            continue;
        const int line = reader.getLineNumber();
        std::unique_ptr<MorivaConverter> converter(MorivaConverter::create(command, this, line));
        if (!converter) {
            LPMTracer::traceErrorAtLine("Next converter command failed.\n", line);
            ++m_failedCount;
            failures.add(line);
            continue;
        }
        MorivaConvInfo& info = converter->getInfo();
        if (!isAvailable(info.getAvailability(), helper, &info, &LPMTracer::getInstance()))
            continue;
        MorivaConverter* added = converter.get();
        appendConverter(std::move(converter));
        ++m_instantiatedCount;
        if (!added->getGroupName().IsEmpty())
            m_groups.addConverter(added->getGroupName(), added);
    }
    traceBanner("***** Converter instanciation summary *****", 43);
    strategyTrace::info(kBaseSource, __LINE__, "***** %u converters instanciated successfully *****",
                        static_cast<unsigned>(m_instantiatedCount));
    if (m_failedCount != 0)
        strategyTrace::error(kBaseSource, __LINE__, "***** %u converters failed to instanciate *****",
                             static_cast<unsigned>(m_failedCount));
    else
        strategyTrace::info(kBaseSource, __LINE__, "***** %u converters failed to instanciate *****", 0u);
    if (m_failedCount != 0) {
        resetError();
        setError(ERR_INSTANTIATE, 1, composeFailureText(failures.getText(), failures.getCount(), false));
    }
}

bool DDConverterBase::unmarkPhysicalDD()
{
    int found = 0;
    for (const auto& converter : m_converters) {
        converter->unmarkPhysicalParts();
        ++found;
    }
    traceBanner("***** Physical DD Unmarking *****", 33);
    strategyTrace::info(kBaseSource, __LINE__, "%d converters found", found);
    return true;
}

bool DDConverterBase::markPhysicalDD(bool skipWriteOptions)
{
    int marked = 0;
    for (const auto& converter : m_converters) {
        if (!isAdmitted(RunKind::Marking, *converter)) {
            const MorivaConvInfo& info = converter->getInfo();
            LPMTracer::traceInfoAtLine(
                formatText("Converter Number %d : physical parts not marked\n", info.getNumber(), ""),
                info.getLineNumber());
            continue;
        }
        if (skipWriteOptions && isWriteOption(converter->getTransferOption()))
            continue;
        converter->markPhysicalParts();
        ++marked;
    }
    traceBanner("***** Physical DD Marking *****", 31);
    strategyTrace::info(kBaseSource, __LINE__, "%d converters found", getConverterCount());
    strategyTrace::info(kBaseSource, __LINE__, "%d parts marked", marked);
    return true;
}

bool DDConverterBase::markPhysicalByGroups(const CString& groups, bool skipWriteOptions, bool writeOptionsOnly)
{
    const CString extended = groups + "|" + ConverterGroupTable::kAllGroup;
    int found = 0;
    int marked = 0;
    for (const CString& name : groupNames(extended)) {
        const std::vector<MorivaConverter*>* converters = m_groups.getConverters(name);
        if (!converters)
            continue;
        for (MorivaConverter* converter : *converters) {
            ++found;
            if (!isAdmitted(RunKind::Marking, *converter))
                continue;
            const bool writeOption = isWriteOption(converter->getTransferOption());
            const bool mark = !skipWriteOptions || (writeOptionsOnly ? writeOption : !writeOption);
            if (mark) {
                converter->markPhysicalParts();
                ++marked;
            }
        }
    }
    traceBanner("***** Physical by group marking summary *****", 45);
    strategyTrace::info(kBaseSource, __LINE__, "***** %d converters of groups \"%s\" found *****", found,
                        extended.GetString());
    strategyTrace::info(kBaseSource, __LINE__, "%d parts marked", marked);
    return true;
}

int DDConverterBase::setFlagsLoop(const std::vector<MorivaConverter*>& converters, int side, DWORD logicalMask,
                                  DWORD physicalMask, int& found)
{
    int marked = 0;
    for (MorivaConverter* converter : converters) {
        countLoop(MainLoopCount);
        const MorivaConvInfo& info = converter->getInfo();
        if (!info.isUsable()) {
            LPMTracer::traceErrorAtLine(formatText(kInvalidConverter, info.getNumber(), ""), info.getLineNumber());
            continue;
        }
        ++found;
        std::uint32_t* counters = loopCounters().data();
        if (side == SIDE_LOGICAL) {
            if (!passesFlagTest(*converter, true, physicalMask, LMarkedLoopCount, LFMarkedLoopCount, counters))
                continue;
            countLoop(LInMarkedLoopCount);
            if (logicalMask != 0) {
                converter->setFlagsOnParts(false, logicalMask);
                ++marked;
            }
            continue;
        }
        if (!passesFlagTest(*converter, false, logicalMask, PMarkedLoopCount, PFMarkedLoopCount, counters))
            continue;
        if (side == SIDE_PHYSICAL) {
            const DWORD mask = withholdTransferMarks(converter->getTransferOption(), physicalMask);
            if (mask != 0) {
                converter->setFlagsOnParts(true, mask);
                ++marked;
                countLoop(PConvertedLoopCount);
            }
        } else {
            countLoop(LInMarkedLoopCount);
            if (logicalMask != 0) {
                converter->setFlagsOnParts(false, logicalMask);
                ++marked;
            }
        }
    }
    return marked;
}

bool DDConverterBase::setFlags(int side, DWORD logicalMask, DWORD physicalMask, const CString& groups)
{
    clearLoopCounters();
    int found = 0;
    int marked = 0;
    if (groups.IsEmpty()) {
        marked = setFlagsLoop(allConverters(), side, logicalMask, physicalMask, found);
        traceBanner("***** setFlags summary *****", 31);
        strategyTrace::info(kBaseSource, __LINE__, "%d converters found", found);
    } else {
        for (const CString& name : groupNames(groups))
            if (const std::vector<MorivaConverter*>* converters = m_groups.getConverters(name))
                marked += setFlagsLoop(*converters, side, logicalMask, physicalMask, found);
        traceBanner("***** setFlags by groups summary *****", 45);
        strategyTrace::info(kBaseSource, __LINE__, "***** %d converters of groups \"%s\" found *****", found,
                            groups.GetString());
    }
    strategyTrace::info(kBaseSource, __LINE__, "%d parts marked", marked);
    traceLoopCounters("\nsetFlags\n==================== \n");
    return true;
}

int DDConverterBase::clearFlagsLoop(const std::vector<MorivaConverter*>& converters, int side, DWORD logicalMask,
                                    DWORD physicalMask, bool notify, int& found)
{
    int cleared = 0;
    for (MorivaConverter* converter : converters) {
        ++found;
        if (side == SIDE_PHYSICAL) {
            if (logicalMask != 0 && !converter->isAnyFlagged(false, logicalMask))
                continue;
            if (physicalMask != 0) {
                converter->clearFlagsOnParts(true, physicalMask, notify);
                ++cleared;
            }
        } else if (side == SIDE_LOGICAL) {
            if (physicalMask != 0 && !converter->isAnyFlagged(true, physicalMask))
                continue;
            if (logicalMask != 0) {
                converter->clearFlagsOnParts(false, logicalMask, notify);
                ++cleared;
            }
        } else if (logicalMask != 0 && converter->isAnyFlagged(false, logicalMask)) {
            converter->clearFlagsOnParts(false, logicalMask, notify);
            ++cleared;
        }
    }
    return cleared;
}

bool DDConverterBase::clearFlags(int side, DWORD logicalMask, DWORD physicalMask, const CString& groups, bool notify)
{
    int found = 0;
    int cleared = 0;
    if (groups.IsEmpty()) {
        cleared = clearFlagsLoop(allConverters(), side, logicalMask, physicalMask, notify, found);
        traceBanner("***** clearFlags summary *****", 31);
        strategyTrace::info(kBaseSource, __LINE__, "%d converters found", found);
    } else {
        for (const CString& name : groupNames(groups))
            if (const std::vector<MorivaConverter*>* converters = m_groups.getConverters(name))
                cleared += clearFlagsLoop(*converters, side, logicalMask, physicalMask, notify, found);
        traceBanner("***** clearFlags by groups summary *****", 45);
        strategyTrace::info(kBaseSource, __LINE__, "***** %d converters of groups \"%s\" found *****", found,
                            groups.GetString());
    }
    strategyTrace::info(kBaseSource, __LINE__, "%d parts cleared", cleared);
    return true;
}

CString DDConverterBase::getGroupNames(bool fieldParam)
{
    std::vector<CString> names;
    for (const auto& converter : m_converters) {
        const CString& name = converter->getGroupName();
        // A converter outside every group names none.
        if (name.IsEmpty() || converter->isAnyFlagged(false, MorivaPartFlags::L_MARKED) != fieldParam)
            continue;
        if (std::find(names.begin(), names.end(), name) == names.end())
            names.push_back(name);
    }
    CString result;
    for (const CString& name : names) {
        if (!result.IsEmpty())
            result += "|";
        result += name;
    }
    return result;
}

void DDConverterBase::collectLogicalParts(ModelInfo& info)
{
    for (const auto& converter : m_converters)
        converter->collectLogicalParts(info);
}

void DDConverterBase::collectPhysicalParts(ModelInfo& info)
{
    for (const auto& converter : m_converters)
        converter->collectPhysicalParts(info);
}
