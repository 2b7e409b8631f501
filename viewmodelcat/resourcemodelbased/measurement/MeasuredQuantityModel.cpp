#include "viewmodelcat/resourcemodelbased/measurement/MeasuredQuantityModel.h"

#include <algorithm>

#include "base/Conversion.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/meterquery/DD_Designation.h"
#include "devicedescriptioncat/meterquery/DD_Network.h"
#include "devicedescriptioncat/meterquery/DD_Objects.h"
#include "devicedescriptioncat/meterquery/DD_Texts.h"
#include "devicedescriptioncat/meterquery/DD_Versions.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/ModelInfoStopNotify.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"
#include "viewmodelcat/framework/GroupSpec.h"
#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/resourcemodelbased/configuration/ConfigurationParts.h"
#include "viewmodelcat/resourcemodelbased/measurement/QuantityBinding.h"

namespace {

constexpr const char* kTables[][2] = {
    {"1~2~3~1~4", "0|1|2~3~4"},
    {"1|0~2|0~4|0~8|0~9|0~6|0~3|0~12|0~9|0~6|0~15|0~15|1~15|0~15|2~9|0~6|0~5|0~10|0~9|0~6|0~15|0~15|0~15|0~15|0~"
     "15|4~9|0~9|0~6|0~6|0",
     "0|1|2|3|4|5|10|11|24~0|1|2|3|6|7|12|13|14|15~8|9~4|5|10|11|24~0|1|2|3|6|7|12|13|14|15|16|17~18~19~20~21~22~"
     "23~25~26~27~28"},
    {"1~2~3~4~5", "0|1|2|3~3~4~0|1|2|4"},
    {"0~1~2", "0|1~2~1~0|1|2"},
};

constexpr const char* kPerPhaseSum = "1|15|4|5";
constexpr const char* kLossTypes = "OLA,NLA,CU,FE";
constexpr const char* kExportLossTypes = "-OLA,-NLA";

} // namespace

MeasuredQuantityModel::MeasuredQuantityModel(const ModelInfo& references, const CString& specification)
    : Res2ndGenModel(references, specification, false)
{
    for (const auto& table : kTables)
        m_tables.push_back(std::make_unique<GroupSpec>(table[0], table[1]));
    quantityBinding::takeRoleNames(getModelInfo(), {{"MQT", &m_quantityName},
                                                    {"CAD", &m_currentDemandName},
                                                    {"LAD", &m_lastDemandName},
                                                    {"ERT", &m_registerName}});
    m_powerFactorActive = getTypeKeyword().Find("POWERFACTORACTIVE") >= 0;
    m_powerFactorApparent = getTypeKeyword().Find("POWERFACTORAPPARENT") >= 0;
    const CString& q = m_quantityName;
    ModelInfo* info = getModelInfo();
    const std::vector<MorivaPart*> parts = quantityBinding::resolveEach(
        info ? info->getDeviceDescription() : nullptr,
        {q + ".Processing.0", q + ".Phase.0", q + ".Quadrants.0", q + ".QuadrantOperation.0", q + ".ReverseStop.0",
         m_registerName + ".DynamicName.0", m_registerName + ".MeasuredQuantity1.0",
         m_lastDemandName + ".MeasuredQuantity1.0", m_currentDemandName + ".MeasuredQuantity1.0"});
    m_processing = dynamic_cast<MorivaNumValue*>(parts[0]);
    m_phase = dynamic_cast<MorivaNumValue*>(parts[1]);
    m_quadrants = dynamic_cast<MorivaNumValue*>(parts[2]);
    m_operation = dynamic_cast<MorivaNumValue*>(parts[3]);
    m_reverseStop = dynamic_cast<MorivaNumValue*>(parts[4]);
    m_registerLogicalName = dynamic_cast<MorivaVisibleString*>(parts[5]);
    m_registerInput = dynamic_cast<MorivaVisibleString*>(parts[6]);
    m_lastDemandInput = dynamic_cast<MorivaVisibleString*>(parts[7]);
    m_currentDemandInput = dynamic_cast<MorivaVisibleString*>(parts[8]);
    m_direction = info ? dynamic_cast<MorivaNumValue*>(info->getPart(0)) : nullptr;
    setObservedObject(m_registerInput);
    for (const auto& table : m_tables)
        addGroupSpec(table.get());
    watchDynamicName(m_registerName);
    watchMeterConfiguration(1);
}

MeasuredQuantityModel::~MeasuredQuantityModel() = default;

bool MeasuredQuantityModel::typeIs(const char* list) const
{
    return quantityBinding::isOneOf(getTypeKeyword(), list);
}

int MeasuredQuantityModel::getProcessingCode() const
{
    if (!m_processing)
        return 0;
    switch (m_processing->getValue64()) {
    case 1:
    case 14:
        return 1;
    case 2:
        return 2;
    case 3:
        return 3;
    case 6:
    case 8:
    case 10:
    case 11:
        return 4;
    default:
        return 0;
    }
}

CString MeasuredQuantityModel::getRawValueString() const
{
    return quantityBinding::numberFields({getProcessingCode(), configurationNumber(m_quadrants),
                                          configurationNumber(m_operation), configurationNumber(m_phase),
                                          configurationNumber(m_reverseStop)});
}

CString MeasuredQuantityModel::getValueString() const
{
    std::int64_t phase = configurationNumber(m_phase);
    if (phase == 5 && configurationNumber(m_reverseStop) == 1)
        phase = 4;
    return quantityBinding::numberFields({getProcessingCode(), configurationNumber(m_quadrants),
                                          configurationNumber(m_operation), phase,
                                          configurationNumber(m_reverseStop)});
}

std::int64_t MeasuredQuantityModel::typeProcessing(int code) const
{
    std::int64_t processing = code == -1 ? configurationNumber(m_processing) : code;
    const DD_Helper* helper = getDDHelper();
    const bool s29 = helper && helper->designation().hasLetterS29();
    const CString& type = getTypeKeyword();
    if (type == "+THD" || type == "-THD")
        processing = 14;
    else if (type == "OLA" || (type == "-OLA" && s29))
        processing = 6;
    else if (type == "NLA" || (type == "-NLA" && s29))
        processing = 8;
    else if (type == "CU")
        processing = 10;
    else if (type == "FE")
        processing = 11;
    return processing;
}

void MeasuredQuantityModel::applyTypeProcessing(int code)
{
    setConfigurationNumber(m_processing, typeProcessing(code));
}

void MeasuredQuantityModel::applyTypeQuadrants()
{
    const DD_Helper* helper = getDDHelper();
    const bool s29 = helper && helper->designation().hasLetterS29();
    std::int64_t quadrants = configurationNumber(m_quadrants);
    if (typeIs("+THD"))
        quadrants = 9;
    else if (typeIs("-THD"))
        quadrants = 6;
    else if (typeIs("CU,FE"))
        quadrants = 15;
    else if (typeIs("OLA,NLA"))
        quadrants = s29 ? 9 : 15;
    else if (typeIs(kExportLossTypes) && s29)
        quadrants = 6;
    setConfigurationNumber(m_quadrants, quadrants);
}

void MeasuredQuantityModel::applyTypePhase()
{
    if (getTypeKeyword().IsEmpty())
        return;
    const DD_Helper* helper = getDDHelper();
    const bool s29 = helper && helper->designation().hasLetterS29();
    std::int64_t phase = configurationNumber(m_phase);
    if (typeIs("CU,FE"))
        phase = 4;
    else if (typeIs("OLA,NLA"))
        phase = s29 ? 5 : 4;
    else if (typeIs(kExportLossTypes) && s29)
        phase = 5;
    setConfigurationNumber(m_phase, phase);
}

void MeasuredQuantityModel::deriveReverseStop()
{
    const DD_Helper* helper = getDDHelper();
    if (!helper || !m_reverseStop)
        return;
    const std::int64_t phase = configurationNumber(m_phase);
    const std::int64_t processing = configurationNumber(m_processing);
    const bool none = (helper->network().hasLosses() && typeIs(kLossTypes)) ||
                      (helper->designation().hasLetterS29() && typeIs(kExportLossTypes)) ||
                      (helper->designation().hasExtPowerQuality() && typeIs("+THD,-THD")) || (phase != 4 && phase != 5);
    if (none) {
        setConfigurationNumber(m_reverseStop, 2);
        return;
    }
    if (processing == 1 && phase == 5 && configurationNumber(m_quadrants) == 15 &&
        configurationText(m_registerLogicalName) == "0101800800FF")
        setConfigurationNumber(m_operation, 4);
    if (phase == 4)
        setConfigurationNumber(m_reverseStop, processing == 3 ? 2 : 0);
    else
        setConfigurationNumber(m_reverseStop, 1);
}

bool MeasuredQuantityModel::isDifferenceQuantity() const
{
    const std::int64_t operation = configurationNumber(m_operation);
    return (operation == 1 || operation == 2) && configurationNumber(m_quadrants) == 15;
}

void MeasuredQuantityModel::applyValueString(const CString& text)
{
    const std::vector<CString> fields = valueText::split(text);
    if (fields.size() < kFieldCount) {
        m_refused = true;
        return;
    }
    const int processing = stringToLong(fields[0]);
    const std::int64_t quadrants = stringToLong(fields[1]);
    const std::int64_t operation = stringToLong(fields[2]);
    const std::int64_t phase = stringToLong(fields[3]);
    const std::int64_t reverseStop = stringToLong(fields[4]);
    // Losses are measured only by a loss node; its TYPE decides which.
    if (processing == 4 && !quantityBinding::isLossProcessing(typeProcessing(processing))) {
        m_refused = true;
        return;
    }
    m_refused = false;
    applyTypeProcessing(processing);
    setConfigurationNumber(m_quadrants, quadrants);
    setConfigurationNumber(m_operation, operation);
    setConfigurationNumber(m_phase, phase == 4 && reverseStop == 1 ? 5 : phase);
    // The per-phase sum always stops per phase.
    setConfigurationNumber(m_reverseStop,
                           processing == 1 && quadrants == 15 && operation == 4 ? 1 : reverseStop);
    if (m_currentDemandName.IsEmpty())
        return;
    if (isDifferenceQuantity()) {
        // A difference cannot feed a demand register.
        setConfigurationText(m_lastDemandInput, CString());
        setConfigurationText(m_currentDemandInput, CString());
        setObjectsState(m_currentDemandName, false);
        setObjectsState(m_lastDemandName, false);
        return;
    }
    setConfigurationText(m_lastDemandInput, m_quantityName);
    setConfigurationText(m_currentDemandInput, m_quantityName);
    const DD_Helper* helper = getDDHelper();
    const bool demand = helper && helper->hasDemand();
    setObjectsState(m_currentDemandName, demand);
    setObjectsState(m_lastDemandName, demand);
}

void MeasuredQuantityModel::afterValueStringApplied()
{
    if (!m_refused)
        Res2ndGenModel::afterValueStringApplied();
}

void MeasuredQuantityModel::applyRawValueString(const CString& text)
{
    const std::vector<CString> fields = valueText::split(text);
    MorivaNumValue* parts[] = {m_processing, m_quadrants, m_operation, m_phase, m_reverseStop};
    for (size_t i = 0; i < kFieldCount && i < fields.size(); ++i)
        setConfigurationNumber(parts[i], stringToLong(fields[i]));
}

void MeasuredQuantityModel::writeDefaultValues(bool force)
{
    const DD_Helper* helper = getDDHelper();
    const bool demand = helper && helper->hasDemand() && !isDifferenceQuantity();
    writeDefaultValue("Processing.0", "NUM", "1", "0", force, CString());
    writeDefaultValue("Phase.0", "NUM", "4", "0", force, CString());
    writeDefaultValue("Quadrants.0", "NUM", "1", "0", force, CString());
    writeDefaultValue("QuadrantOperation.0", "NUM", "0", "0", force, CString());
    if (!m_registerName.IsEmpty())
        writeDefaultValue(m_registerName + ".MeasuredQuantity1.0", "REFERENCE", m_quantityName, CString(), force,
                          CString());
    const bool demandOn = force && demand;
    for (const CString& name : {m_currentDemandName, m_lastDemandName})
        if (demandOn && !name.IsEmpty())
            writeDefaultValue(name + ".MeasuredQuantity1.0", "REFERENCE", CString(), m_quantityName, false,
                              CString());
    for (const CString& name : {m_quantityName, m_registerName})
        if (!name.IsEmpty())
            setObjectsState(name, force);
    for (const CString& name : {m_currentDemandName, m_lastDemandName})
        if (!name.IsEmpty())
            setObjectsState(name, demandOn);
    if (!m_registerName.IsEmpty())
        writeDefaultValue(m_registerName + ".IdString.0", "IDSTRING", CString(), CString(), force, CString());
    for (const CString& name : {m_currentDemandName, m_lastDemandName})
        if (!name.IsEmpty())
            writeDefaultValue(name + ".IdString.0", "IDSTRING", CString(), CString(), demandOn, CString());
    updatePowerFactorQuantity(false);
    if (force) {
        applyTypeProcessing(-1);
        applyTypeQuadrants();
        applyTypePhase();
    }
}

void MeasuredQuantityModel::updatePowerFactorQuantity(bool withDefaults)
{
    DD_Helper* helper = getDDHelper();
    ModelInfo* info = getModelInfo();
    if (m_pullingBack || !helper || !info || !m_direction || helper->getTypeDesignation().IsEmpty())
        return;
    m_pullingBack = true;
    {
        ModelInfoStopNotify hold(*info);
        const bool exportSide = m_direction->getValue64() == 1;
        std::vector<CString> allowed;
        if (!helper->hasPowerFactor()) {
            setConfigurationNumber(m_direction, 1);
        } else if (m_powerFactorActive) {
            if (withDefaults)
                writeDefaultValues(true);
            allowed = exportSide ? std::vector<CString>{"1|6|0|4|0", "1|6|0|5|1"}
                                 : std::vector<CString>{"1|9|0|4|0", "1|9|0|5|1"};
        } else if (m_powerFactorApparent) {
            allowed = {exportSide ? "3|6|0|4|2" : "3|9|0|4|2"};
        }
        const CString raw = getRawValueString();
        if (!allowed.empty() && std::find(allowed.begin(), allowed.end(), raw) == allowed.end()) {
            setObjectsState(getResourceName(), true);
            applyRawValueString(allowed.front());
            m_refused = false;
            Res2ndGenModel::afterValueStringApplied();
        }
    }
    m_pullingBack = false;
}

void MeasuredQuantityModel::updateWithHint(AdvSubject* source, const Hint* hint)
{
    Res2ndGenModel::updateWithHint(source, hint);
    updatePowerFactorQuantity(true);
}

void MeasuredQuantityModel::onPrepare(bool flag)
{
    if (typeIs(kExportLossTypes)) {
        const DD_Helper* helper = getDDHelper();
        const bool s29 = helper && helper->designation().hasLetterS29();
        if (flag)
            m_letterS29Remembered = s29;
        // The meter lost the export losses: back to active energy.
        if (!s29 && m_letterS29Remembered)
            applyTypeProcessing(1);
        m_letterS29Remembered = s29;
    }
    applyTypeProcessing(-1);
    deriveReverseStop();
}

bool MeasuredQuantityModel::evaluateAvailable() const
{
    const DD_Helper* helper = getDDHelper();
    if (!helper || !Res2ndGenModel::evaluateAvailable())
        return false;
    if (typeIs("+THD,-THD,NLA,OLA,CU,FE") && !helper->designation().hasExtPowerQuality())
        return false;
    return helper->objects().isObjectSupported(m_quantityName);
}

bool MeasuredQuantityModel::isAvailable() const
{
    const DD_Helper* helper = getDDHelper();
    return evaluateAvailable() && helper->objects().isObjectAvailable(m_registerName);
}

bool MeasuredQuantityModel::hasDemandRegisters() const
{
    const DD_Helper* helper = getDDHelper();
    return helper && helper->hasDemand() && !m_currentDemandName.IsEmpty();
}

CString MeasuredQuantityModel::getParameterList() const
{
    if (hasDemandRegisters())
        return m_registerName + "|" + m_currentDemandName + "|" + m_lastDemandName;
    return m_registerName;
}

int MeasuredQuantityModel::getProcessingGroup() const
{
    const DD_Helper* helper = getDDHelper();
    const bool s29 = helper && helper->designation().hasLetterS29();
    if (typeIs(kLossTypes))
        return 2;
    if (typeIs(kExportLossTypes))
        return s29 ? 2 : 0;
    if (typeIs("+THD,-THD"))
        return 1;
    return helper && helper->hasReactive() ? 0 : 1;
}

int MeasuredQuantityModel::getQuadrantGroup() const
{
    const DD_Helper* helper = getDDHelper();
    const std::int64_t processing = configurationNumber(m_processing);
    int group = static_cast<int>(processing) - 1;
    if (processing == 1 && !(helper && helper->hasReactive()))
        group = 3;
    else if (processing == 2 && helper && helper->versions().isVersionB31Plus())
        group = 4;
    const bool s29 = helper && helper->designation().hasLetterS29();
    const CString& type = getTypeKeyword();
    if (type == "+THD")
        return 5;
    if (type == "-THD")
        return 6;
    if (type == "CU")
        return 9;
    if (type == "FE")
        return 10;
    if (type == "OLA")
        return s29 ? 11 : 7;
    if (type == "NLA")
        return s29 ? 12 : 8;
    if (type == "-OLA" && s29)
        return 13;
    if (type == "-NLA" && s29)
        return 14;
    return group;
}

int MeasuredQuantityModel::getPhaseGroup(bool forCheck) const
{
    const DD_Helper* helper = getDDHelper();
    const bool s29 = helper && helper->designation().hasLetterS29();
    int group = helper && helper->network().isFourWire() ? 0 : 1;
    if (typeIs("+THD,-THD,CU,FE"))
        group = 1;
    else if (typeIs("OLA,NLA"))
        group = s29 ? 2 : 1;
    else if (typeIs(kExportLossTypes) && s29)
        group = 2;
    if (configurationNumber(m_processing) == 1 && configurationNumber(m_quadrants) == 15 &&
        configurationNumber(m_operation) == 4)
        group = forCheck ? 1 : 2;
    return group;
}

int MeasuredQuantityModel::getReverseStopGroup() const
{
    const std::int64_t processing = configurationNumber(m_processing);
    const std::int64_t phase = configurationNumber(m_phase);
    if ((processing != 1 && processing != 2) || (phase != 4 && phase != 5))
        return 1;
    const CString raw = quantityBinding::numberFields(
        {processing, configurationNumber(m_quadrants), configurationNumber(m_operation), phase});
    return raw == kPerPhaseSum ? 2 : 0;
}

bool MeasuredQuantityModel::isQuadrantSelectionValid() const
{
    const std::vector<CString> f = valueText::split(getValueString());
    if (f[1] + "|" + f[2] != "15|4")
        return true;
    return configurationNumber(m_phase) == 5 && f[4] == "1";
}

bool MeasuredQuantityModel::checkRules() const
{
    if (m_refused)
        return false;
    if (!isAvailable())
        return true;
    const DD_Helper* helper = getDDHelper();
    const std::vector<CString> f = valueText::split(getValueString());
    int position = -1;
    bool valid = m_tables[ProcessingTable]->isValidInGroup(getProcessingGroup(), f[0], position, true);
    valid = m_tables[QuadrantTable]->isInGroup(getQuadrantGroup(), f[1] + "|" + f[2], true) && valid;
    valid = m_tables[PhaseTable]->isInGroup(getPhaseGroup(true), f[3], true) && valid;
    valid = m_tables[ReverseStopTable]->isInGroup(getReverseStopGroup(), f[4], true) && valid;
    valid = checkUniqueLogicalName(m_registerName, false, true) && valid;
    valid = isQuadrantSelectionValid() && valid;
    return (helper->versions().isVersionB31Plus() || configurationNumber(m_operation) != 4) && valid;
}

CString MeasuredQuantityModel::printText() const
{
    const DD_Helper* helper = getDDHelper();
    if (!helper)
        return CString();
    const auto demandText = [helper](const CString& name) {
        return helper->objects().isObjectAvailable(name) ? helper->texts().getObjectDetailText(name) : CString();
    };
    CString text = helper->texts().getDisplayListText(m_quantityName) + "\t" +
                   helper->texts().getObjectDetailText(m_quantityName) + "\n\t" +
                   helper->texts().getObjectDetailText(m_registerName) + "\n\t" + demandText(m_currentDemandName) +
                   "\n\t" + demandText(m_lastDemandName);
    if (configurationNumber(m_reverseStop) == 1)
        text += "\n\t" + getResourceText(kReverseStopPerPhaseTextId);
    return text;
}
