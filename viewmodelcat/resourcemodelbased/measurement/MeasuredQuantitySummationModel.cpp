#include "viewmodelcat/resourcemodelbased/measurement/MeasuredQuantitySummationModel.h"

#include "base/Conversion.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/meterquery/DD_Objects.h"
#include "devicedescriptioncat/meterquery/DD_Texts.h"
#include "dlms/types/LogicalNameAnalyser.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"
#include "viewmodelcat/framework/GroupSpec.h"
#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/resourcemodelbased/configuration/ConfigurationParts.h"
#include "viewmodelcat/resourcemodelbased/measurement/QuantityBinding.h"

namespace {

constexpr const char* kSummandValues = "~MQT01~MQT02~MQT03~MQT04~MQT05~MQT06~MQT07~MQT08~MQE01~MQE02~MQT11~MQT12~"
                                       "MQT13~MQT14~MQT15~MQT16~MQT17~MQT18~MQT19~MQT20~MQT21~MQT22~MQT23~MQT24~"
                                       "MQT25~MQT26~MQT27";
// Every item but MQT11 and MQT12.
constexpr const char* kSummandGroups = "0|1|2|3|4|5|6|7|8|9|10|13|14|15|16|17|18|19|20|21|22|23|24|25|26|27";

CString shortName(CString name)
{
    name.Replace("MQT", "ME");
    name.Replace("ME0", "ME");
    return name;
}

} // namespace

MeasuredQuantitySummationModel::MeasuredQuantitySummationModel(const ModelInfo& references,
                                                               const CString& specification)
    : Res2ndGenModel(references, specification, false),
      m_summands(std::make_unique<GroupSpec>(kSummandValues, kSummandGroups))
{
    quantityBinding::takeRoleNames(getModelInfo(), {{"MQT", &m_quantityName},
                                                    {"CAD", &m_currentDemandName},
                                                    {"LAD", &m_lastDemandName},
                                                    {"ERT", &m_registerName}});
    std::vector<CString> paths;
    for (const CString& name : {m_registerName, m_lastDemandName, m_currentDemandName})
        for (const char* input : {".MeasuredQuantity1.0", ".MeasuredQuantity2.0", ".MeasuredQuantity3.0"})
            paths.push_back(name.IsEmpty() ? CString() : name + input);
    for (const CString& name : {m_registerName, m_lastDemandName, m_currentDemandName})
        paths.push_back(name.IsEmpty() ? CString() : name + ".DynamicName.0");
    for (const char* member : {".Processing.0", ".Phase.0", ".Quadrants.0", ".QuadrantOperation.0"})
        paths.push_back(m_quantityName.IsEmpty() ? CString() : m_quantityName + member);
    ModelInfo* info = getModelInfo();
    const std::vector<MorivaPart*> parts =
        quantityBinding::resolveEach(info ? info->getDeviceDescription() : nullptr, paths);
    for (int i = 0; i < 3; ++i) {
        m_registerInputs[i] = dynamic_cast<MorivaVisibleString*>(parts[i]);
        m_lastDemandInputs[i] = dynamic_cast<MorivaVisibleString*>(parts[3 + i]);
        m_currentDemandInputs[i] = dynamic_cast<MorivaVisibleString*>(parts[6 + i]);
    }
    m_registerLogicalName = dynamic_cast<MorivaVisibleString*>(parts[9]);
    m_lastDemandLogicalName = dynamic_cast<MorivaVisibleString*>(parts[10]);
    m_currentDemandLogicalName = dynamic_cast<MorivaVisibleString*>(parts[11]);
    m_processing = dynamic_cast<MorivaNumValue*>(parts[12]);
    m_phase = dynamic_cast<MorivaNumValue*>(parts[13]);
    m_quadrants = dynamic_cast<MorivaNumValue*>(parts[14]);
    m_operation = dynamic_cast<MorivaNumValue*>(parts[15]);
    setObservedObject(m_registerInputs[Own]);
    addGroupSpec(m_summands.get());
    watchDynamicName(m_registerName);
    watchMeterConfiguration(1);
}

MeasuredQuantitySummationModel::~MeasuredQuantitySummationModel() = default;

CString MeasuredQuantitySummationModel::getValueString() const
{
    const CString logicalName = configurationText(m_registerLogicalName);
    const int channel = logicalName.IsEmpty() ? 0 : LogicalNameAnalyser(logicalName).getB();
    return valueText::join(
        {configurationText(m_registerInputs[First]), configurationText(m_registerInputs[Second]), int32ToString(channel)});
}

void MeasuredQuantitySummationModel::applyValueString(const CString& text)
{
    const std::vector<CString> fields = valueText::split(text);
    if (fields.size() < kFieldCount)
        return;
    setConfigurationText(m_registerInputs[First], fields[0]);
    setConfigurationText(m_registerInputs[Second], fields[1]);
    m_channel = static_cast<std::uint8_t>(stringToLong(fields[2]));
    applySummands(fields[0], fields[1], static_cast<std::uint8_t>(m_channel));
}

void MeasuredQuantitySummationModel::afterValueStringApplied()
{
    Res2ndGenModel::afterValueStringApplied();
    if (m_channel >= 0)
        moveRegistersToChannel(static_cast<std::uint8_t>(m_channel));
}

void MeasuredQuantitySummationModel::moveRegistersToChannel(std::uint8_t channel)
{
    moveToChannel(m_registerName, m_registerLogicalName, channel);
    const DD_Helper* helper = getDDHelper();
    if (!helper || !helper->hasDemand())
        return;
    moveToChannel(m_currentDemandName, m_currentDemandLogicalName, channel);
    moveToChannel(m_lastDemandName, m_lastDemandLogicalName, channel);
}

std::int64_t MeasuredQuantitySummationModel::getSummandProcessing(const CString& name) const
{
    ModelInfo* info = getModelInfo();
    if (name.IsEmpty() || !info)
        return 0;
    return configurationNumber(resolveConfigurationPart(info->getDeviceDescription(), name + ".Processing.0"));
}

void MeasuredQuantitySummationModel::moveToChannel(const CString& objectName, MorivaVisibleString* logicalName,
                                                   std::uint8_t channel)
{
    const DD_Helper* helper = getDDHelper();
    if (!helper || !logicalName)
        return;
    LogicalNameAnalyser analyser(helper->objects().getObisCode(objectName, false, true));
    // A code that is no logical name keeps no channel.
    if (!analyser.isValid())
        return;
    analyser.setB(channel);
    setConfigurationText(logicalName, analyser.getLogicalName());
}

void MeasuredQuantitySummationModel::applySummands(const CString& first, const CString& second,
                                                   std::uint8_t channel)
{
    ModelInfo* info = getModelInfo();
    std::vector<CString> paths;
    for (const CString& name : {first, second})
        for (const char* member : {".Processing.0", ".Phase.0", ".Quadrants.0", ".QuadrantOperation.0"})
            paths.push_back(name.IsEmpty() ? CString() : name + member);
    const std::vector<MorivaPart*> parts =
        quantityBinding::resolveEach(info ? info->getDeviceDescription() : nullptr, paths);
    bool complete = true;
    for (MorivaPart* part : parts)
        complete = complete && dynamic_cast<MorivaNumValue*>(part);
    if (complete) {
        const std::int64_t phase = configurationNumber(parts[1]);
        setConfigurationNumber(m_processing, configurationNumber(parts[0]));
        setConfigurationNumber(m_phase, phase == configurationNumber(parts[5]) ? phase : 4);
        setConfigurationNumber(m_quadrants, configurationNumber(parts[2]) | configurationNumber(parts[6]));
        setConfigurationNumber(m_operation, 0);
    }
    const DD_Helper* helper = getDDHelper();
    if (helper && helper->hasDemand()) {
        setConfigurationText(m_currentDemandInputs[First], first);
        setConfigurationText(m_currentDemandInputs[Second], second);
        setConfigurationText(m_lastDemandInputs[First], first);
        setConfigurationText(m_lastDemandInputs[Second], second);
    }
    moveRegistersToChannel(channel);
}

void MeasuredQuantitySummationModel::writeDefaultValues(bool force)
{
    const DD_Helper* helper = getDDHelper();
    const bool demand = force && helper && helper->hasDemand();
    writeDefaultValue("Processing.0", "NUM", "1", "0", force, CString());
    writeDefaultValue("Phase.0", "NUM", "4", "0", force, CString());
    writeDefaultValue("Quadrants.0", "NUM", "1", "0", force, CString());
    writeDefaultValue("QuadrantOperation.0", "NUM", "0", "0", force, CString());
    const auto inputs = [this](const CString& name, bool on) {
        if (name.IsEmpty())
            return;
        writeDefaultValue(name + ".MeasuredQuantity1.0", "REFERENCE", m_quantityName, CString(), on, CString());
        writeDefaultValue(name + ".MeasuredQuantity2.0", "REFERENCE", CString(), CString(), on, CString());
        writeDefaultValue(name + ".MeasuredQuantity3.0", "REFERENCE", CString(), CString(), on, CString());
    };
    inputs(m_registerName, force);
    inputs(m_currentDemandName, demand);
    inputs(m_lastDemandName, demand);
    setObjectsState(m_quantityName, force);
    setObjectsState(m_registerName, force);
    setObjectsState(m_currentDemandName, demand);
    setObjectsState(m_lastDemandName, demand);
    const auto idString = [this](const CString& name, bool on) {
        if (!name.IsEmpty())
            writeDefaultValue(name + ".IdString.0", "IDSTRING", CString(), CString(), on, CString());
    };
    idString(m_registerName, force);
    idString(m_currentDemandName, demand);
    idString(m_lastDemandName, demand);
}

void MeasuredQuantitySummationModel::onPrepare(bool /*flag*/)
{
    setConfigurationText(m_registerInputs[Own], m_quantityName);
    const std::vector<CString> fields = valueText::split(getValueString());
    if (!fields[0].IsEmpty() && !fields[1].IsEmpty())
        applySummands(fields[0], fields[1], static_cast<std::uint8_t>(stringToLong(fields[2])));
}

bool MeasuredQuantitySummationModel::isAvailable() const
{
    const DD_Helper* helper = getDDHelper();
    return evaluateAvailable() && helper && helper->objects().isObjectAvailable(m_registerName);
}

CString MeasuredQuantitySummationModel::getParameterList() const
{
    const DD_Helper* helper = getDDHelper();
    if (helper && helper->hasDemand())
        return m_registerName + "|" + m_currentDemandName + "|" + m_lastDemandName;
    return m_registerName;
}

bool MeasuredQuantitySummationModel::checkRules() const
{
    if (!isAvailable())
        return true;
    const std::vector<CString> fields = valueText::split(getValueString());
    const CString& first = fields[0];
    const CString& second = fields[1];
    const bool summands = !first.IsEmpty() && !second.IsEmpty() && first != second &&
                          getSummandProcessing(first) == getSummandProcessing(second);
    return checkUniqueLogicalName(m_registerName, false, true) && summands;
}

CString MeasuredQuantitySummationModel::printText() const
{
    const DD_Helper* helper = getDDHelper();
    if (!helper)
        return CString();
    const CString first = configurationText(m_registerInputs[First]);
    const CString second = configurationText(m_registerInputs[Second]);
    const bool demand = helper->hasDemand();
    return helper->texts().getDisplayListText(m_quantityName) + "\t" + shortName(first) + ": " +
           helper->texts().getObjectDetailText(first) + "\n\t" + shortName(second) + ": " +
           helper->texts().getObjectDetailText(second) + "\n\t" + helper->texts().getObjectDetailText(m_registerName) +
           "\n\t" + (demand ? helper->texts().getObjectDetailText(m_currentDemandName) : CString()) + "\n\t" +
           (demand ? helper->texts().getObjectDetailText(m_lastDemandName) : CString());
}
