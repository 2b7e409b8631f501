#include "viewmodelcat/editors/LinkedEnumModelEx.h"

#include <algorithm>

#include "base/Conversion.h"
#include "base/FileString.h"
#include "base/Hint.h"
#include "base/ResourceMgmt.h"
#include "base/SafeFileName.h"
#include "base/Tracer.h"
#include "devicedescriptioncat/DD_CUConfigAnalyzer.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "devicedescriptioncat/ObjectGroup.h"
#include "devicedescriptioncat/meterquery/DD_Activation.h"
#include "devicedescriptioncat/meterquery/DD_Designation.h"
#include "devicedescriptioncat/meterquery/DD_Families.h"
#include "devicedescriptioncat/meterquery/DD_Fields.h"
#include "devicedescriptioncat/meterquery/DD_Network.h"
#include "devicedescriptioncat/meterquery/DD_Objects.h"
#include "devicedescriptioncat/meterquery/DD_Parameters.h"
#include "devicedescriptioncat/meterquery/DD_Ratings.h"
#include "devicedescriptioncat/meterquery/DD_Versions.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaAttribute.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "meterinterfacecat/morivacat/MorivaObject.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"
#include "viewmodelcat/framework/RangeSpec.h"
#include "viewmodelcat/framework/SpecFields.h"

namespace {

struct SelectorWord {
    LinkedEnumModelEx::Selector selector;
    const char* word;
    const char* values;
    const char* groups;
};

constexpr const char* kLoadValues = "0~1~2~3~4~5~6";
constexpr const char* kLoadGroups = "0|1|2~1|2|3~4|0|1|2~5|0|1|2~4|0|1|2~0|1|2~6|4|0|1|2";

// In the order that decides the group table.
constexpr SelectorWord kSelectorWords[] = {
    {LinkedEnumModelEx::LoadActive, "LOAD_ACTIVE", kLoadValues, kLoadGroups},
    {LinkedEnumModelEx::LoadReactive, "LOAD_REACTIVE", kLoadValues, kLoadGroups},
    {LinkedEnumModelEx::ExtDeviceSelector, "EXT_DEVICE_SELECTOR", "0~1~2~3~4", "0|1|2|3~1|4"},
    {LinkedEnumModelEx::ModemSettings, "MODEM_SETTINGS", "0~1~2", "0|1|2~0|1~1"},
    {LinkedEnumModelEx::InterfaceSelector, "INTERFACE_SELECTOR", "0~1~2", "0|1~2~0|1|2"},
    {LinkedEnumModelEx::Cop5, "COP5", "0~1~2", "2~1|2"},
    {LinkedEnumModelEx::CuPrint, "CUPRINT", "0~1~2~3~4~5", "0|4|5~0|3|4|5~0|1|2|3|4|5"},
    {LinkedEnumModelEx::MeterType, "METERTYPE", "0~1~2~3~4~5~6~7~8~9", "0|1|2|3|4|5|6|7|8|9~0|1|6|7|8|9~0|1"},
    {LinkedEnumModelEx::ApparentCalculation, "APPARENT_CALCULATION", "0~1", "0|1~1"},
    {LinkedEnumModelEx::CuExternalDevice, "CU_EXTERNAL_DEVICE", "0~1~2~3~4~5~6",
     "0|1|2|3|4|5|6~1|2|3|4|5|6~0~1~2~3~0|1|2|3|4~1|2|3|4"},
    {LinkedEnumModelEx::TerminalCover, "TERMINALCOVER", "0~1~2~3~4~5~6~7~8~9~10~11",
     "0|1|2|3|4|5|6|7|8|9|10~0|1|2|3|4|5|6|7|11|8|9|10"},
    {LinkedEnumModelEx::CoverSeal, "COVER_SEAL", "0~1~2~3~4~5~6", "0|1|2|3|4|5|6~1|3|5|6"},
    {LinkedEnumModelEx::ArticleDefinition, "ARTICLE_DEFINITION", "0~1~2~3", "0|1|2|3~0|1|2"},
    {LinkedEnumModelEx::InstantaneousResolution, "INSTANTANEOUS_RESOLUTION", "-1~-2", "0|1"},
    {LinkedEnumModelEx::InstantaneousPowerResolution, "INSTANTANEOUS_POWER_RESOLUTION", "0~1", "0|1"},
    {LinkedEnumModelEx::InstValAveraging, "INST_VAL_AVERAGING", nullptr, nullptr},
    {LinkedEnumModelEx::VoltageDetection, "VOLTAGE_DETECTION", nullptr, nullptr},
    {LinkedEnumModelEx::ExternalCom, "EXTERNALCOM", nullptr, nullptr},
    {LinkedEnumModelEx::AngelCalc, "ANGEL_CALC", nullptr, nullptr},
    {LinkedEnumModelEx::SimCard, "SIMCARD", nullptr, nullptr},
    {LinkedEnumModelEx::SnapshotFormat, "SNAPSHOTFORMAT", nullptr, nullptr},
    {LinkedEnumModelEx::OperatingMode, "OPERATING_MODE", nullptr, nullptr},
    {LinkedEnumModelEx::AccessProtection, "ACCESS_PROTECTION", nullptr, nullptr},
    {LinkedEnumModelEx::ActiveAlarming, "ACTIVE_ALARMING", nullptr, nullptr},
};

constexpr const char* kHwRangeEthernet = "INTRANGE=3;6..7;27..29";
constexpr const char* kHwRangeModem = "INTRANGE=9..12;20;24..26";
constexpr const char* kHwRangeRadio = "INTRANGE=13..17";
constexpr const char* kHwRangeSerial = "INTRANGE=18..19;30";
constexpr const char* kHwRangeBasic = "INTRANGE=0..2;4..5;8";
constexpr const char* kHwRangeExternal = "INTRANGE=21..23;32..37";

CString numberText(std::int64_t value)
{
    CString text;
    text.Format("%lld", static_cast<long long>(value));
    return text;
}

bool hasItem(const CString& list, const char* word)
{
    for (const CString& item : splitSkippingEmpty(list, ','))
        if (item == word)
            return true;
    return false;
}

} // namespace

LinkedEnumModelEx::LinkedEnumModelEx(const ModelInfo& references, const CString& specification)
    : Res2ndGenModel(references, specification, false)
{
    const CString splitter = getEnumSplitter();
    m_values = splitSkippingEmpty(getEnumValues(), splitter.IsEmpty() ? ',' : splitter[0]);
    m_type = getTypeKeyword();
    m_resetTo0 = hasItem(m_type, "RESET_TO_0");
    m_resetTo1 = hasItem(m_type, "RESET_TO_1");
    m_orderDesc = hasItem(m_type, "ORDER_DESC");
    m_updateLogicalNames = m_type == "UPDATE_LN";
    m_defFiles = getSpecValue("DEF_FILES");
    if (getModelInfo() && getModelInfo()->getPartCount() > 0)
        m_valuePart = dynamic_cast<MorivaNumValue*>(getModelInfo()->getPart(0));
    for (const SelectorWord& entry : kSelectorWords) {
        m_selectors[entry.selector] = m_type.Find(entry.word) >= 0;
        if (entry.values)
            m_tables.emplace(entry.selector, GroupSpec(entry.values, entry.groups));
        if (m_selectors[entry.selector] && entry.values && m_chosen < 0)
            m_chosen = entry.selector;
    }
    if (m_chosen < 0) {
        CString values;
        CString group;
        for (size_t i = 0; i < m_values.size(); ++i) {
            values += (i ? "~" : "") + numberText(static_cast<std::int64_t>(i));
            group += (i ? "|" : "") + numberText(static_cast<std::int64_t>(i));
        }
        m_tables.emplace(-1, GroupSpec(values, group));
    }
    addGroupSpec(&m_tables.at(m_chosen));

    const DD_Helper* helper = getDDHelper();
    const ModelInfo* info = getModelInfo();
    if (has(InterfaceSelector) || getAvailableSpec().Find("INIT_IEC") >= 0) {
        watchMeterConfiguration(1);
    } else if (has(ExtDeviceSelector) && helper && helper->isFamilyPQR() && info && info->getObjectCount() > 0) {
        const MorivaObject* object = info->getObject(0);
        if (object && object->getName().Left(3) == "DPS")
            m_externalDeviceObject = object->getName();
    }
    if (m_updateLogicalNames && m_valuePart && m_valuePart->getAttribute())
        m_owner = m_valuePart->getAttribute()->getObject();
    if (has(AngelCalc) && info && info->getObjectCount() == 2 && info->getObject(0) && info->getObject(1))
        m_objectPair = info->getObject(0)->getName() + "," + info->getObject(1)->getName();

    DeviceDescriptionBase* description = info ? info->getDeviceDescription() : nullptr;
    const auto watchPath = [this, description](const char* path) -> MorivaNumValue* {
        ModelInfo query(description);
        if (!description || !query.setReferences(path, false, false))
            return nullptr;
        auto* part = dynamic_cast<MorivaNumValue*>(query.getPart(0));
        addWatchedSubject(part, true);
        return part;
    };
    if (has(LoadActive) || has(LoadReactive))
        m_secondaryCurrent = watchPath("PRV01.SecondaryCurrent.0");
    if (has(CuPrint))
        watchPath("PIS01.Num.0.81");
    if (has(ModemSettings))
        watchPath("CST01.ExternalDevice.0");
    if (has(ApparentCalculation) && helper && helper->isFamilyPQR() && info && info->getPartCount() > 2) {
        m_apparentPart = dynamic_cast<MorivaNumValue*>(info->getPart(2));
        addWatchedSubject(m_apparentPart, true);
    }
    if (has(CuExternalDevice) && info && info->getPartCount() > 1) {
        m_externalPart = dynamic_cast<MorivaNumValue*>(info->getPart(1));
        addWatchedSubject(m_externalPart, true);
    }
    if (has(Cop5) && m_valuePart && m_valuePart->getValue64() == 0)
        m_valuePart->setValue64(2);
    if (m_resetTo0 || m_resetTo1 || m_orderDesc)
        watchMeterConfiguration(1);
}

LinkedEnumModelEx::~LinkedEnumModelEx() = default;

// --- small queries

bool LinkedEnumModelEx::isPostP05() const
{
    const DD_Helper* helper = getDDHelper();
    return helper && (helper->versions().isVersionP05Plus() || helper->versions().isVersionP50Plus());
}

bool LinkedEnumModelEx::isListedCu() const
{
    const DD_Helper* helper = getDDHelper();
    return helper && (helper->families().isCuKind1To3() || helper->families().isCuKind4());
}

std::int64_t LinkedEnumModelEx::storedValue() const
{
    return m_valuePart ? m_valuePart->getValue64() : 0;
}

void LinkedEnumModelEx::store(std::int64_t value, bool correct)
{
    if (correct && m_valuePart && m_valuePart->getValue64() != value)
        m_valuePart->setValue64(value);
}

bool LinkedEnumModelEx::hasNumberAt(const CString& path) const
{
    if (!getModelInfo())
        return false;
    ModelInfo query(getModelInfo()->getDeviceDescription());
    return query.setReferences(path, false, false) && dynamic_cast<MorivaNumValue*>(query.getPart(0));
}

std::int64_t LinkedEnumModelEx::numberAt(const CString& path) const
{
    if (!getModelInfo())
        return -1;
    ModelInfo query(getModelInfo()->getDeviceDescription());
    if (!query.setReferences(path, false, false))
        return -1;
    const auto* part = dynamic_cast<const MorivaNumValue*>(query.getPart(0));
    return part ? part->getValue64() : -1;
}

const GroupSpec* LinkedEnumModelEx::tableOf(Selector s) const
{
    const auto found = m_tables.find(s);
    return found == m_tables.end() ? nullptr : &found->second;
}

const GroupSpec* LinkedEnumModelEx::chosenTable() const
{
    return &m_tables.at(m_chosen);
}

bool LinkedEnumModelEx::isValueInGroup(const GroupSpec* table, int group) const
{
    return table && table->isInGroup(group, numberText(storedValue()), false);
}

// --- value text

int LinkedEnumModelEx::getDisplayIndex() const
{
    const std::int64_t value = storedValue();
    if (m_orderDesc)
        return static_cast<int>(static_cast<std::int64_t>(m_values.size()) - 1 - value);
    if (has(InstantaneousResolution) || has(InstantaneousPowerResolution))
        return chosenTable()->indexOfValue(numberText(value));
    return static_cast<int>(value);
}

CString LinkedEnumModelEx::getValueString() const
{
    CString text;
    text.Format("%i|%i", getDisplayIndex(), getGroupIndex());
    return text;
}

void LinkedEnumModelEx::applyValueString(const CString& text)
{
    const int index = stringToInt(splitKeepingEmpty(text, '|')[0]);
    std::int64_t value = index;
    if (m_orderDesc)
        value = static_cast<std::int64_t>(m_values.size()) - 1 - index;
    else if (has(InstantaneousResolution) || has(InstantaneousPowerResolution))
        value = stringToInt(chosenTable()->getValueText(index));
    const std::int64_t before = storedValue();
    if (m_valuePart)
        m_valuePart->setValue64(value);
    if ((has(ExtDeviceSelector) || has(ArticleDefinition)) && storedValue() != before)
        loadDefaultFile();
    if (m_updateLogicalNames)
        applyCorrections();
}

CString LinkedEnumModelEx::getEnumValuesText() const
{
    if (!m_orderDesc)
        return getEnumValues();
    CString out;
    const CString splitter = getEnumSplitter();
    for (auto it = m_values.rbegin(); it != m_values.rend(); ++it)
        out += (out.IsEmpty() ? "" : splitter) + *it;
    return out;
}

CString LinkedEnumModelEx::getOneLineText() const
{
    const CString title = getTitleText();
    if ((has(InstantaneousResolution) || has(InstantaneousPowerResolution)) &&
        chosenTable()->indexOfValue(numberText(storedValue())) < 0)
        return title;
    // Descending order shows the texts turned round, so the value's own
    // text is the one shown.
    int index = m_orderDesc ? static_cast<int>(storedValue()) : getDisplayIndex();
    if (index < 0)
        index = 0;
    const CString text = index < static_cast<int>(m_values.size()) ? m_values[static_cast<size_t>(index)] : CString();
    return title + " = " + ResourceMgmt::resolveTextIdsSimple(text);
}

CString LinkedEnumModelEx::printText() const
{
    CString text = getOneLineText();
    text.Replace(" = ", "\t");
    return text;
}

// --- group index and view queries

int LinkedEnumModelEx::getGroupIndex() const
{
    const DD_Helper* helper = getDDHelper();
    if (!helper)
        return 0;
    const DD_CUConfigAnalyzer* analyzer = helper->getCuConfigAnalyzer();
    const CString configurationId = helper->getCuConfigurationId();
    const bool m4 = configurationId.GetLength() > 4 && configurationId[4] == 'M';
    if (has(CuExternalDevice)) {
        const int firmware = analyzer ? analyzer->getFirmwareVersion() : -1;
        if (firmware >= 0 && firmware <= 4)
            return m4 ? 7 : 6;
        const int id = helper->families().getCuHardwareId();
        if (RangeSpec::isIntInRange(kHwRangeEthernet, id))
            return 2;
        if (RangeSpec::isIntInRange(kHwRangeModem, id))
            return 4;
        if (RangeSpec::isIntInRange(kHwRangeRadio, id) || RangeSpec::isIntInRange(kHwRangeSerial, id))
            return 1;
        if (RangeSpec::isIntInRange(kHwRangeBasic, id))
            return m4 ? 1 : 0;
        return 0;
    }
    const CString board = helper->fields().getComBoardCode();
    if (has(ExtDeviceSelector))
        return isPostP05() && board == "4" ? 1 : 0;
    if (has(ModemSettings)) {
        if (!isPostP05())
            return 0;
        const std::int64_t external = numberAt("CST01.ExternalDevice.0");
        return board == "4" || external == 2 || external == 3 ? 2 : 0;
    }
    if (has(InterfaceSelector))
        return isPostP05() ? 1 : 0;
    if (has(Cop5))
        return helper->designation().isHardwareVariant(2) ? 1 : 0;
    if (has(SimCard))
        return isListedCu() ? 0 : 1;
    if (has(MeterType))
        return numberAt("CFG02.FirmwareVersion.0") == 6 ? 2 : 1;
    if (has(CuPrint)) {
        if (numberAt("PIS01.Num.0.81") == 1)
            return 2;
        return isListedCu() ? 1 : 0;
    }
    if (has(ApparentCalculation))
        return 0;
    if (has(TerminalCover))
        return helper->isClassicFamily() ? 1 : 0;
    if (has(CoverSeal))
        return helper->versions().isVersionB40Plus() ? 1 : 0;
    if (has(ArticleDefinition))
        return helper->versions().isVersionB41Plus() ? 1 : 0;
    if (has(LoadActive)) {
        const std::int64_t secondary = m_secondaryCurrent ? m_secondaryCurrent->getValue64() : 0;
        int group;
        if (helper->versions().isVersionH03To89()) {
            if (secondary == 500)
                group = helper->ratings().getMaximumCurrentRating() == 120 ? 6 : 4;
            else
                group = secondary == 100 ? 3 : 5;
        } else {
            group = secondary == 500 && helper->versions().isVersionH01Plus() ? 2 : 0;
        }
        return has(LoadReactive) ? 1 : group;
    }
    if (has(LoadReactive))
        return 1;
    return 0;
}

bool LinkedEnumModelEx::needsComboBox() const
{
    return m_values.size() >= 5 || has(ExtDeviceSelector) || has(ModemSettings) || has(InterfaceSelector);
}

CString LinkedEnumModelEx::getEnumValuesOfGroup(int group) const
{
    const GroupSpec* table = has(Cop5) ? tableOf(Cop5) : has(ArticleDefinition) ? tableOf(ArticleDefinition) : nullptr;
    if (!table || group < 0)
        return getEnumValues();
    CString out;
    for (const CString& entry : table->getGroupValues(group)) {
        const int index = stringToInt(entry);
        if (!out.IsEmpty())
            out += ",";
        if (index >= 0 && index < static_cast<int>(m_values.size()))
            out += m_values[static_cast<size_t>(index)];
    }
    return out;
}

bool LinkedEnumModelEx::isExtendedFirmwareBelowG() const
{
    const DD_Helper* helper = getDDHelper();
    if (!has(ActiveAlarming) || !helper || !helper->versions().isCuVersionD81To89())
        return false;
    CString suffix = helper->families().getCuExtendedFirmwareVersionField();
    if (suffix.IsEmpty())
        return true;
    CString g = "G";
    while (g.GetLength() < suffix.GetLength())
        g += '0';
    while (suffix.GetLength() < g.GetLength())
        suffix += '0';
    return suffix.Compare(g.GetString()) < 0;
}

// --- availability

bool LinkedEnumModelEx::isAvailable() const
{
    return Res2ndGenModel::isAvailable() || has(ExtDeviceSelector) || has(MeterType) || has(CuExternalDevice);
}

bool LinkedEnumModelEx::isVisibleInTree(bool nodeOnly) const
{
    bool visible = Res2ndGenModel::isVisibleInTree(nodeOnly);
    const DD_Helper* helper = getDDHelper();
    if (visible && has(AccessProtection))
        visible = !(helper && helper->versions().isVersionP06Plus());
    if (visible && has(OperatingMode)) {
        const int board = helper ? helper->parameters().getExtensionBoard() : -1;
        visible = helper && helper->versions().isVersionP06Plus() && (board == 8 || board == 11 || board == 12);
    }
    return visible;
}

bool LinkedEnumModelEx::evaluateAvailable() const
{
    return const_cast<LinkedEnumModelEx*>(this)->evaluate(false);
}

bool LinkedEnumModelEx::evaluate(bool correct)
{
    if (!Res2ndGenModel::evaluateAvailable())
        return false;
    const DD_Helper* helper = getDDHelper();
    if (!helper)
        return true;
    const int id = helper->families().getCuHardwareId();
    const CString board = helper->fields().getComBoardCode();
    bool answer = true;
    if (has(CuExternalDevice)) {
        answer = true;
        for (const char* range : {kHwRangeEthernet, kHwRangeModem, kHwRangeRadio, kHwRangeSerial, kHwRangeExternal})
            answer = answer && !RangeSpec::isIntInRange(range, id);
    } else if (helper->isFamilyPQR()) {
        if (has(InterfaceSelector)) {
            if (isPostP05()) {
                store(2, correct);
                answer = false;
            } else if (helper->designation().hasIntegratedCom() && helper->designation().hasExternalCom()) {
                answer = true;
            } else {
                store(helper->designation().hasExternalCom() ? 1 : 0, correct);
                answer = false;
            }
        } else if (has(ExtDeviceSelector)) {
            answer = board == "1" || board == "4";
        } else if (has(ExternalCom)) {
            answer = helper->designation().hasExternalCom();
        } else if (has(OperatingMode)) {
            answer =
                helper->versions().isVersionP06Plus() && board == "4" && helper->fields().getDesignationChar20() == "4";
        } else if (has(ApparentCalculation)) {
            answer = !m_apparentPart || m_apparentPart->getValue64() != 1;
        } else if (getAvailableSpec().Find("INIT_IEC") >= 0) {
            answer = !helper->designation().hasDesignationD28();
        } else if (getAvailableSpec().Find("SORVIK") >= 0) {
            answer = helper->designation().isHardwareVariant(3);
        }
    } else if (helper->hasUserConfiguration()) {
        if (has(VoltageDetection))
            answer = helper->versions().isVersionH03To89() && helper->network().isFourWire();
    } else if (helper->isClassicFamily()) {
        if (has(SnapshotFormat)) {
            const ObjectGroup* group = helper->getObjectGroup("DEL");
            answer = helper->designation().hasExtPowerQuality() && (!group || !group->getObjectNames(true).IsEmpty());
        } else if (has(InstantaneousResolution) || has(InstantaneousPowerResolution)) {
            answer = helper->versions().isVersionB40Plus();
        }
    }
    if (has(InstValAveraging))
        answer = helper->designation().hasLoadProfile() && helper->designation().hasSecondLoadProfile();
    else if (has(ActiveAlarming))
        answer = helper->versions().isCuVersionD81To89() && id != 42 && id != 43;
    return answer;
}

// --- checks and corrections

bool LinkedEnumModelEx::checkRules() const
{
    return const_cast<LinkedEnumModelEx*>(this)->check(false);
}

void LinkedEnumModelEx::applyCorrections()
{
    if (m_correcting)
        return;
    m_correcting = true;
    evaluate(true);
    check(true);
    m_correcting = false;
}

// Without correct nothing is stored, and the answer is the one the
// corrected value would give.
bool LinkedEnumModelEx::check(bool correct)
{
    const DD_Helper* helper = getDDHelper();
    std::int64_t value = storedValue();
    const auto set = [&](std::int64_t v) {
        value = v;
        store(v, correct);
    };
    const auto inGroup = [&](const GroupSpec* table, int group) {
        return table && table->isInGroup(group, numberText(value), false);
    };
    bool result = true;
    if (!helper)
        return result;
    const int id = helper->families().getCuHardwareId();
    const CString configurationId = helper->getCuConfigurationId();
    const bool m4 = configurationId.GetLength() > 4 && configurationId[4] == 'M';

    if (has(CuExternalDevice)) {
        if (RangeSpec::isIntInRange(kHwRangeEthernet, id)) {
            set(0);
        } else if (RangeSpec::isIntInRange(kHwRangeModem, id)) {
            set(2);
        } else if (RangeSpec::isIntInRange(kHwRangeRadio, id)) {
            set(3);
        } else if (RangeSpec::isIntInRange(kHwRangeSerial, id)) {
            set(1);
        } else if (RangeSpec::isIntInRange(kHwRangeBasic, id)) {
            if (m4)
                result = value > 0;
        } else if (RangeSpec::isIntInRange(kHwRangeExternal, id) && m_externalPart) {
            const std::int64_t external = m_externalPart->getValue64();
            if (external == 0 || external == 3)
                set(5);
            else if (external == 2)
                set(6);
        }
    }
    if (has(CoverSeal))
        result = inGroup(tableOf(CoverSeal), getGroupIndex());
    if (has(ArticleDefinition) && helper->versions().isVersionB41Plus() && value == 3)
        set(0);

    if (helper->isFamilyPQR()) {
        const CString board = helper->fields().getComBoardCode();
        if (has(InterfaceSelector)) {
            if (isPostP05())
                set(2);
            else if (helper->designation().hasIntegratedCom() && helper->designation().hasExternalCom()) {
                if (value != 0 && value != 1)
                    set(0);
            } else
                set(helper->designation().hasExternalCom() ? 1 : 0);
        } else if (has(ExtDeviceSelector)) {
            if (correct && !m_externalDeviceObject.IsEmpty() &&
                helper->objects().isObjectSupported(m_externalDeviceObject)) {
                DD_Helper* writable = getDDHelper();
                if (value >= 3 && value <= 5) {
                    writable->activation().setObjectsActive(m_externalDeviceObject);
                    writeDefaultValue("IdString.0", "STRING",
                                      writable->objects().getIdStringByName(m_externalDeviceObject, CString()),
                                      CString(), false, m_externalDeviceObject);
                } else {
                    writable->activation().setObjectsInactive(m_externalDeviceObject);
                }
            }
            if (correct) {
                if (m_firstCheckDone && value != m_previousValue)
                    loadDefaultFile();
                m_firstCheckDone = true;
                m_previousValue = value;
            }
            result = inGroup(chosenTable(), getGroupIndex()) && !m_defaultFileFailed;
        } else if (has(Cop5)) {
            if (!helper->designation().isHardwareVariant(2) || (value != 1 && value != 2))
                set(2);
        } else if (has(ModemSettings)) {
            const std::int64_t external = numberAt("CST01.ExternalDevice.0");
            if (isPostP05() && evaluate(false) && (external == 2 || external == 3))
                set(1);
        } else if (has(OperatingMode)) {
            if (!evaluate(false))
                set(0);
        } else if (has(ApparentCalculation)) {
            if (m_apparentPart && m_apparentPart->getValue64() == 1)
                set(1);
        } else if (getAvailableSpec().Find("INIT_IEC") >= 0 && helper->designation().hasDesignationD28()) {
            set(0);
        }
    } else {
        bool anySelector = false;
        for (bool flag : m_selectors)
            anySelector = anySelector || flag;
        if ((has(InstantaneousResolution) || has(InstantaneousPowerResolution)) && evaluate(false))
            result = inGroup(chosenTable(), 0);
        else if (!anySelector)
            result = value >= 0 && value < static_cast<std::int64_t>(m_values.size());
        if (has(LoadActive) || has(LoadReactive))
            result = result && inGroup(chosenTable(), getGroupIndex());
        if (has(VoltageDetection) && !evaluate(false))
            set(0);
    }

    if (correct) {
        if (m_updateLogicalNames && m_owner && isAvailable()) {
            if (!getElements().IsEmpty()) {
                for (const CString& name : splitSkippingEmpty(helper->objects().expandObjectList(getElements()), ','))
                    updateLogicalName(name);
            } else {
                updateLogicalName(m_owner->getName());
            }
        }
        if (has(AngelCalc))
            for (const CString& name : splitSkippingEmpty(m_objectPair, ','))
                updateLogicalName(name);
    }
    if (has(SimCard) && !isListedCu())
        set(0);
    if (has(CuPrint) && hasNumberAt("PIS01.Num.0.81") && numberAt("PIS01.Num.0.81") == 0) {
        if (value == 1 || value == 2 || (value == 3 && !isListedCu()))
            set(0);
    }
    if (has(InstValAveraging)) {
        const bool first = helper->objects().isObjectAvailable("LDP01");
        const bool third = helper->objects().isObjectAvailable("LDP03");
        if (!(first && third))
            set(third && !first ? 1 : 0);
        result = true;
    }
    if (!evaluate(false)) {
        if (m_resetTo0 || m_orderDesc)
            set(0);
        else if (m_resetTo1)
            set(1);
    }
    return result;
}

void LinkedEnumModelEx::updateLogicalName(const CString& objectName)
{
    DD_Helper* helper = getDDHelper();
    DeviceDescription* description = getDescription();
    if (!helper || !description || !helper->objects().isObjectAvailable(objectName))
        return;
    MorivaObject* object = description->findObjectByName(objectName);
    MorivaVisibleString* name = nullptr;
    const CString code = helper->objects().getObisCode(objectName, false, false);
    if (object && getDynamicNamePart(object, name) && name->getValue() != code)
        name->setValue(code);
}

void LinkedEnumModelEx::writeDefaultValues(bool force)
{
    if (force)
        return;
    if (m_resetTo0 || m_orderDesc)
        store(0, true);
    else if (m_resetTo1)
        store(1, true);
}

void LinkedEnumModelEx::onPrepare(bool /*flag*/)
{
    applyCorrections();
}

void LinkedEnumModelEx::updateWithHint(AdvSubject* source, const Hint* hint)
{
    Res2ndGenModel::updateWithHint(source, hint);
    if (hint && hint->getId() == kHintValueChanged && isPrepared())
        applyCorrections();
}

// The file names come from the specification: only a plain name is taken,
// so that the file is found in the configured folder and nowhere else.
void LinkedEnumModelEx::loadDefaultFile()
{
    m_defaultFileFailed = false;
    const std::vector<CString> files = splitKeepingEmpty(m_defFiles, ',');
    const std::int64_t value = storedValue();
    if (value < 0 || value >= static_cast<std::int64_t>(files.size()))
        return;
    CString name = files[static_cast<size_t>(value)];
    if (name.IsEmpty())
        return;
    DD_Helper* helper = getDDHelper();
    if (helper && isPostP05() && helper->fields().getComBoardCode() == "4")
        name += "p";
    CString path = name;
    bool loaded = false;
    if (isSafeFileNameText(name)) {
        path = FileString(name, "ZuraViv", "ExtDeviceDefFile", "y:\\MeterDatasCat\\", "def", CString(), false, 0);
        loaded = helper && helper->families().applyDefaultValues(path);
    }
    if (loaded)
        return;
    m_defaultFileFailed = true;
    CString message;
    if (Tracer* tracer = NodeModel::getTracer(); tracer && ResourceMgmt::formatString(message, kDefaultsMissingTextId, {path}))
        tracer->trace(message);
}
