#include "viewmodelcat/resourcemodelbased/measurement/MeasuredQuantityTAVModel.h"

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
#include "viewmodelcat/framework/SpecFields.h"
#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/resourcemodelbased/configuration/ConfigurationParts.h"
#include "viewmodelcat/resourcemodelbased/measurement/QuantityBinding.h"

namespace {

constexpr const char* kTables[][2] = {
    {"1~2~3~1~15~4~12~13", "0|1|2~3~4~5~0|6|7|1|2~3|6|7"},
    {"1|0~2|0~4|0~8|0~9|0~6|0~3|0~12|0~9|0~6|0~15|0~15|1~15|0~15|2~9|0~6|0~15|4~1|0~4|0~5|0~10|0~15|4~5|0~10|0~"
     "15|0~15|0~15|0~15|0~0|0",
     "4|5|10|11|16~0|1|2|3|6|7|12|13|14|15~8|9|17|18~4|5|10|11|16~8|9~4|5|10|11~0|1|2|3|6|7|12|13|14|15~4|5|10|11~"
     "21|4|5|10|11~0|1|2|3|6|7|12|13|14|15|22|23~21|4~24~25~26~27~4|16~28"},
    {"1~2~3~4", "0|1|2|3~3~0~1~2"},
    {"0~1~2", "0|1~0|1|2~2~1|2~0|2~0"},
};

constexpr const char* kImport = "POWERFACTORACTIVE_IMP";
constexpr const char* kExport = "POWERFACTORACTIVE_EXP";
constexpr const char* kApparent = "POWERFACTORAPPARENT";

// Processing of the loss types 4 to 7 (OLA, NLA, Cu, Fe).
constexpr std::int64_t kLossProcessing[] = {6, 8, 10, 11};

bool isAmpereHourType(int type)
{
    return type >= 1 && type <= 3;
}

bool isLossType(int type)
{
    return type >= 4 && type <= 7;
}

} // namespace

MeasuredQuantityTAVModel::MeasuredQuantityTAVModel(const ModelInfo& references, const CString& specification)
    : Res2ndGenModel(references, specification, false)
{
    for (const auto& table : kTables)
        m_tables.push_back(std::make_unique<GroupSpec>(table[0], table[1]));
    quantityBinding::takeRoleNames(getModelInfo(), {{"MQT", &m_quantityName},
                                                    {"CAD", &m_currentDemandName},
                                                    {"LAD", &m_lastDemandName},
                                                    {"ERT", &m_registerName},
                                                    {"IMC", &m_currentInputName},
                                                    {"PFC", &m_powerFactorName},
                                                    {"CHR", &m_ampereHourName}});
    if (typeEquals("OLA"))
        m_type = 4;
    else if (typeEquals("NLA"))
        m_type = 5;
    else if (typeEquals("CU"))
        m_type = 6;
    else if (typeEquals("FE"))
        m_type = 7;
    else if (m_currentInputName == "IMC54")
        m_type = 1;
    else if (m_currentInputName == "IMC55")
        m_type = 2;
    else if (m_currentInputName == "IMC56")
        m_type = 3;

    const CString& q = m_quantityName;
    const bool energy = !m_registerName.IsEmpty();
    const CString none;
    ModelInfo* info = getModelInfo();
    const std::vector<MorivaPart*> parts = quantityBinding::resolveEach(
        info ? info->getDeviceDescription() : nullptr,
        {q + ".Processing.0", q + ".Phase.0", q + ".Quadrants.0", q + ".QuadrantOperation.0", q + ".ReverseStop.0",
         q + ".TypeOfSummation.0",
         energy ? m_registerName + ".MeasuredQuantity1.0" : m_ampereHourName + ".MeasuredQuantity.0",
         energy ? m_lastDemandName + ".MeasuredQuantity1.0" : none,
         energy ? m_currentDemandName + ".MeasuredQuantity1.0" : none,
         energy && !m_powerFactorName.IsEmpty() ? m_powerFactorName + ".PFEnergyDirection.0" : none});
    m_processing = dynamic_cast<MorivaNumValue*>(parts[0]);
    m_phase = dynamic_cast<MorivaNumValue*>(parts[1]);
    m_quadrants = dynamic_cast<MorivaNumValue*>(parts[2]);
    m_operation = dynamic_cast<MorivaNumValue*>(parts[3]);
    m_reverseStop = dynamic_cast<MorivaNumValue*>(parts[4]);
    m_summation = dynamic_cast<MorivaNumValue*>(parts[5]);
    m_registerInput = dynamic_cast<MorivaVisibleString*>(parts[6]);
    m_lastDemandInput = dynamic_cast<MorivaVisibleString*>(parts[7]);
    m_currentDemandInput = dynamic_cast<MorivaVisibleString*>(parts[8]);
    m_direction = dynamic_cast<MorivaNumValue*>(parts[9]);
    setObservedObject(m_registerInput);
    for (const auto& table : m_tables)
        addGroupSpec(table.get());
}

MeasuredQuantityTAVModel::~MeasuredQuantityTAVModel() = default;

bool MeasuredQuantityTAVModel::isChannelFixed() const
{
    return m_type != 0 || typeEquals(kImport) || typeEquals(kExport) || typeEquals(kApparent);
}

bool MeasuredQuantityTAVModel::typeEquals(const char* keyword) const
{
    return getTypeKeyword().CompareNoCase(keyword) == 0;
}

bool MeasuredQuantityTAVModel::isHardwareVariant3() const
{
    const DD_Helper* helper = getDDHelper();
    return helper && helper->designation().isHardwareVariant(3);
}

CString MeasuredQuantityTAVModel::registerName() const
{
    return m_registerName.IsEmpty() ? m_ampereHourName : m_registerName;
}

CString MeasuredQuantityTAVModel::getValueString() const
{
    std::int64_t processing = configurationNumber(m_processing);
    if (quantityBinding::isLossProcessing(processing))
        processing = 4;
    return quantityBinding::numberFields({processing, configurationNumber(m_quadrants),
                                          configurationNumber(m_operation), configurationNumber(m_phase),
                                          configurationNumber(m_reverseStop)});
}

void MeasuredQuantityTAVModel::applyValueString(const CString& text)
{
    const std::vector<CString> fields = valueText::split(text);
    if (fields.size() < kFieldCount)
        return;
    // A loss quantity keeps the processing its type gives it.
    if (fields[0] != "4")
        setConfigurationNumber(m_processing, stringToLong(fields[0]));
    setConfigurationNumber(m_quadrants, stringToLong(fields[1]));
    setConfigurationNumber(m_operation, stringToLong(fields[2]));
    setConfigurationNumber(m_phase, stringToLong(fields[3]));
    setConfigurationNumber(m_reverseStop, stringToLong(fields[4]));
    applySummationType();
}

void MeasuredQuantityTAVModel::applySummationType()
{
    const std::int64_t processing = configurationNumber(m_processing);
    const std::int64_t mask = configurationNumber(m_quadrants);
    const std::int64_t operation = configurationNumber(m_operation);
    const std::int64_t reverseStop = configurationNumber(m_reverseStop);
    if (processing == 1) {
        const std::int64_t phase = configurationNumber(m_phase);
        std::int64_t summation = 3;
        if (phase >= 1 && phase <= 3)
            summation = phase - 1;
        else if (phase == 4 && (mask == 5 || mask == 10))
            summation = 4;
        else if (phase == 4 && mask == 6)
            summation = reverseStop == 1 ? 6 : 3;
        else if (phase == 4 && mask == 9)
            summation = reverseStop == 1 ? 5 : (reverseStop == 2 && operation == 4 ? 4 : 3);
        else if (phase == 4 && mask == 15)
            summation = operation == 4 ? 4 : 3;
        setConfigurationNumber(m_summation, summation);
    } else if (processing == 2) {
        if (mask == 5 || mask == 10)
            setConfigurationNumber(m_summation, 4);
    } else if (processing == 12 || processing == 13) {
        if (reverseStop == 0)
            setConfigurationNumber(m_summation, 3);
        else if (reverseStop == 2)
            setConfigurationNumber(m_summation, 4);
    }
}

int MeasuredQuantityTAVModel::reverseStopForSummation(std::int64_t mask, std::int64_t summation) const
{
    if (configurationNumber(m_processing) != 1)
        return 2;
    if (mask == 9 && (summation == 3 || summation == 5))
        return summation == 3 ? 0 : 1;
    if (mask == 6 && (summation == 3 || summation == 6))
        return summation == 3 ? 0 : 1;
    return 2;
}

int MeasuredQuantityTAVModel::getProcessingGroup() const
{
    if (isAmpereHourType(m_type))
        return 2;
    if (isLossType(m_type))
        return 3;
    const DD_Helper* helper = getDDHelper();
    const bool reactive = helper && helper->hasReactive();
    if (helper && helper->versions().isVersionP09())
        return reactive ? 4 : 5;
    return reactive ? 0 : 1;
}

int MeasuredQuantityTAVModel::getQuadrantGroup(const CString& processingText) const
{
    if (isAmpereHourType(m_type))
        return 0;
    if (isLossType(m_type))
        return 7 + m_type;
    const CString processing =
        processingText.IsEmpty() ? int64ToString(configurationNumber(m_processing)) : processingText;
    const DD_Helper* helper = getDDHelper();
    const bool variant3 = isHardwareVariant3();
    const bool p05 = helper && helper->versions().isVersionP05Plus();
    if (processing == "1") {
        if (isPowerFactorQuantity())
            return variant3 && isPowerFactorActiveImport(CString()) ? 10 : 3;
        if (helper && helper->network().isFourWire())
            return variant3 ? 8 : 3;
        return p05 || variant3 ? 7 : 5;
    }
    if (processing == "2")
        return p05 ? 6 : (variant3 ? 9 : 1);
    if (processing == "3")
        return helper && helper->designation().isVariantLetterT() ? 4 : 2;
    if (processing == "12")
        return 15;
    if (processing == "13")
        return 16;
    return 0;
}

int MeasuredQuantityTAVModel::getPhaseGroup(const CString& quadrantText, const CString& processingText) const
{
    if (isAmpereHourType(m_type))
        return m_type + 1;
    if (isLossType(m_type))
        return 1;
    const CString processing =
        processingText.IsEmpty() ? int64ToString(configurationNumber(m_processing)) : processingText;
    if (processing == "12" || processing == "13")
        return 1;
    const CString quadrants =
        quadrantText.IsEmpty()
            ? quantityBinding::numberFields({configurationNumber(m_quadrants), configurationNumber(m_operation)})
            : quadrantText;
    if (quadrants == "15|4" || quadrants == "10|0" || quadrants == "5|0")
        return 1;
    const DD_Helper* helper = getDDHelper();
    return helper && helper->network().isFourWire() ? 0 : 1;
}

int MeasuredQuantityTAVModel::getReverseStopGroup(const CString& processingText, const CString& quadrantText,
                                                  const CString& phaseText) const
{
    if (m_type != 0)
        return 2;
    const CString processing =
        processingText.IsEmpty() ? int64ToString(configurationNumber(m_processing)) : processingText;
    const CString quadrants =
        quadrantText.IsEmpty()
            ? quantityBinding::numberFields({configurationNumber(m_quadrants), configurationNumber(m_summation)})
            : quadrantText;
    const CString phase = phaseText.IsEmpty() ? int64ToString(configurationNumber(m_phase)) : phaseText;
    if (processing == "12" || processing == "13")
        return quadrants == "15|4" ? 2 : 5;
    if (processing != "1" || quadrants == "15|4")
        return 2;
    if ((quadrants.Left(1) == "9" || quadrants.Left(1) == "6") && phase == "4") {
        if (isHardwareVariant3())
            return 2;
        const DD_Helper* helper = getDDHelper();
        return helper && helper->network().getNetworkType(false) == "F" ? 5 : 0;
    }
    return 2;
}

bool MeasuredQuantityTAVModel::isPowerFactorActiveImport(const CString& text) const
{
    return (text.IsEmpty() ? getTypeKeyword() : text).CompareNoCase(kImport) == 0;
}

bool MeasuredQuantityTAVModel::isPowerFactorQuantity() const
{
    const DD_Helper* helper = getDDHelper();
    if (!helper || !helper->hasPowerFactor() || !m_direction)
        return false;
    if (!m_powerFactorName.IsEmpty() && !helper->objects().isObjectAvailable(m_powerFactorName))
        return false;
    const bool exportSide = m_direction->getValue64() == 1;
    if (typeEquals(kImport))
        return !exportSide;
    if (typeEquals(kExport))
        return exportSide;
    return typeEquals(kApparent);
}

void MeasuredQuantityTAVModel::updatePowerFactorQuantity(bool withDefaults)
{
    DD_Helper* helper = getDDHelper();
    ModelInfo* info = getModelInfo();
    if (m_powerFactorName.IsEmpty() || !info || !helper || !helper->hasPowerFactor() ||
        !helper->objects().isObjectAvailable(m_powerFactorName) || !m_direction)
        return;
    ModelInfoStopNotify hold(*info);
    const bool exportSide = m_direction->getValue64() == 1;
    std::vector<std::int64_t> values;
    if (typeEquals(kImport) && !exportSide) {
        const bool variant3 = isHardwareVariant3();
        values = {1, 4, variant3 ? 15 : 9, variant3 ? 4 : 0, 0};
    } else if (typeEquals(kExport) && exportSide) {
        values = {1, 4, 6, 0, 0};
    } else if (typeEquals(kApparent)) {
        values = {3, 4, exportSide ? 6 : 9, 0, 2};
    } else {
        return;
    }
    if (withDefaults)
        writeDefaultValues(true);
    setObjectsState(m_quantityName, true);
    const char* paths[] = {"Processing.0", "Phase.0", "Quadrants.0", "QuadrantOperation.0", "ReverseStop.0"};
    for (size_t i = 0; i < values.size(); ++i)
        writeDefaultValue(paths[i], "NUM", int64ToString(values[i]), "0", false, CString());
    afterValueStringApplied();
}

void MeasuredQuantityTAVModel::writeDefaultValues(bool force)
{
    const DD_Helper* helper = getDDHelper();
    const auto num = [this, force](const char* path, std::int64_t value) {
        writeDefaultValue(path, "NUM", int64ToString(value), "0", force, CString());
    };
    if (isAmpereHourType(m_type)) {
        num("Processing.0", 15);
        num("Phase.0", m_type);
        num("Quadrants.0", 15);
        num("QuadrantOperation.0", 0);
        num("ReverseStop.0", 2);
    } else if (isLossType(m_type)) {
        num("Processing.0", kLossProcessing[m_type - 4]);
        num("Phase.0", 4);
        num("Quadrants.0", 15);
        num("QuadrantOperation.0", 0);
        num("ReverseStop.0", 2);
        if (!helper || !helper->network().hasLosses())
            m_losses = false;
    } else if (isAvailable() != force) {
        num("Processing.0", 1);
        num("Phase.0", 4);
        num("Quadrants.0", 9);
        num("QuadrantOperation.0", 0);
        num("ReverseStop.0", 0);
    }
    const CString input =
        m_registerName.IsEmpty() ? m_ampereHourName + ".MeasuredQuantity.0" : m_registerName + ".MeasuredQuantity1.0";
    writeDefaultValue(input, "REFERENCE", m_quantityName, CString(), force, CString());
    const bool demandNames = !m_currentDemandName.IsEmpty() && !m_lastDemandName.IsEmpty();
    const bool demand = helper && helper->hasDemand();
    if (force && demand && demandNames)
        for (const CString& name : {m_currentDemandName, m_lastDemandName})
            writeDefaultValue(name + ".MeasuredQuantity1.0", "REFERENCE", CString(), m_quantityName, false,
                              CString());
    setObjectsState(m_quantityName, force);
    setObjectsState(registerName(), force);
    writeDefaultValue(registerName() + ".IdString.0", "IDSTRING", CString(), CString(), force, CString());
    if (demandNames) {
        const bool on = force && demand;
        setObjectsState(m_currentDemandName, on);
        setObjectsState(m_lastDemandName, on);
        for (const CString& name : {m_currentDemandName, m_lastDemandName})
            writeDefaultValue(name + ".IdString.0", "IDSTRING", CString(), CString(), on, CString());
    }
    updatePowerFactorQuantity(false);
}

void MeasuredQuantityTAVModel::onPrepare(bool /*flag*/)
{
    const DD_Helper* helper = getDDHelper();
    if (!m_powerFactorName.IsEmpty())
        updatePowerFactorQuantity(true);
    // What availability and the check wrote when asked.
    if (m_registerName.IsEmpty() && evaluateAvailable())
        writeDefaultValues(true);
    if (!evaluateAvailable())
        writeDefaultValues(false);

    if (isAmpereHourType(m_type)) {
        if (!m_ampereHourName.IsEmpty() && helper && helper->objects().isObjectAvailable(m_ampereHourName)) {
            writeDefaultValue(m_ampereHourName + ".ControlSignal.0", "REFERENCE", "ALW01", CString(), true,
                              CString());
            writeDefaultValue(m_ampereHourName + ".Phase.0", "NUM", int64ToString(configurationNumber(m_phase)), "0",
                              true, CString());
        }
    } else if (isLossType(m_type)) {
        if (isAvailable()) {
            setConfigurationNumber(m_processing, kLossProcessing[m_type - 4]);
            setConfigurationNumber(m_quadrants, 15);
        }
        m_losses = helper && helper->network().hasLosses();
    } else {
        const std::int64_t processing = configurationNumber(m_processing);
        const std::int64_t mask = configurationNumber(m_quadrants);
        const std::int64_t summation = configurationNumber(m_summation);
        if (processing == 1 || (processing == 12 && mask == 15)) {
            setConfigurationNumber(m_reverseStop, reverseStopForSummation(mask, summation));
            if (mask == 15 && summation == 4)
                setConfigurationNumber(m_operation, 4);
        } else if (processing == 2 || processing == 3) {
            setConfigurationNumber(m_reverseStop, reverseStopForSummation(mask, summation));
        }
    }
    applySummationType();
    addWatches();
}

void MeasuredQuantityTAVModel::addWatches()
{
    if (m_watching)
        return;
    m_watching = true;
    watchDynamicName(m_registerName);
    watchDynamicName(m_ampereHourName);
    watchState(m_currentInputName);
    watchMeterConfiguration(1);
    if (!m_powerFactorName.IsEmpty()) {
        watchElement(m_powerFactorName + ".DynamicName.0", true);
        addWatchedSubject(m_direction, true);
    }
}

void MeasuredQuantityTAVModel::updateWithHint(AdvSubject* source, const Hint* hint)
{
    Res2ndGenModel::updateWithHint(source, hint);
    if (m_updating || !hint || hint->getId() != kHintValueChanged)
        return;
    // The pull-back and the loss defaults write parts that notify again.
    m_updating = true;
    updatePowerFactorQuantity(true);
    const DD_Helper* helper = getDDHelper();
    if (isLossType(m_type) && evaluateAvailable() && !isAvailable() && !m_losses && helper &&
        helper->network().hasLosses()) {
        m_losses = true;
        writeDefaultValues(true);
    }
    m_updating = false;
}

bool MeasuredQuantityTAVModel::evaluateAvailable() const
{
    const DD_Helper* helper = getDDHelper();
    if (!helper)
        return false;
    const bool supported = helper->objects().isObjectSupported(m_quantityName);
    if (!m_registerName.IsEmpty())
        return supported;
    if (!supported || !helper->designation().hasTamperMonitoring())
        return false;
    // L2 is not measured on that network.
    return !(helper->network().getNetworkType(false) == "F" && m_currentInputName == "IMC55");
}

bool MeasuredQuantityTAVModel::isAvailable() const
{
    const DD_Helper* helper = getDDHelper();
    if (!helper)
        return false;
    if (!m_registerName.IsEmpty())
        return evaluateAvailable() && helper->objects().isObjectAvailable(m_registerName);
    return helper->designation().hasTamperMonitoring() && helper->objects().isObjectAvailable(m_ampereHourName) &&
           evaluateAvailable();
}

CString MeasuredQuantityTAVModel::getParameterList() const
{
    const CString& name = isAmpereHourType(m_type) ? m_ampereHourName : m_registerName;
    return name + "|" + m_currentDemandName + "|" + m_lastDemandName + "|" + m_currentInputName;
}

bool MeasuredQuantityTAVModel::checkRules() const
{
    if (!evaluateAvailable() || !isAvailable() || !m_currentInputName.IsEmpty())
        return true;
    const std::vector<CString> f = valueText::split(getValueString());
    int position = -1;
    bool valid = m_tables[ProcessingTable]->isValidInGroup(getProcessingGroup(), f[0], position, true);
    valid = m_tables[QuadrantTable]->isInGroup(getQuadrantGroup(f[0]), f[1] + "|" + f[2], true) && valid;
    valid = m_tables[PhaseTable]->isInGroup(getPhaseGroup(CString(), CString()), f[3], true) && valid;
    valid = m_tables[ReverseStopTable]->isInGroup(getReverseStopGroup(f[0], f[1] + "|" + f[2], f[3]), f[4], true) &&
            valid;
    return checkUniqueLogicalName(m_registerName, false, true) && valid;
}

CString MeasuredQuantityTAVModel::printText() const
{
    const DD_Helper* helper = getDDHelper();
    if (!helper)
        return CString();
    CString text = helper->texts().getDisplayListText(m_quantityName) + "\t" +
                   helper->texts().getObjectDetailText(m_quantityName) + "\n";
    if (!m_registerName.IsEmpty()) {
        text += "\t" + helper->texts().getObjectDetailText(m_registerName);
    } else {
        const std::vector<CString> lines =
            splitKeepingEmpty(helper->texts().getObjectDetailText(m_ampereHourName), '\n');
        if (lines.size() > 1)
            text += lines[1];
    }
    if (helper->hasDemand() && !m_currentDemandName.IsEmpty() && !m_lastDemandName.IsEmpty())
        text += "\n\t" + helper->texts().getObjectDetailText(m_currentDemandName) + "\n\t" +
                helper->texts().getObjectDetailText(m_lastDemandName);
    return text;
}
