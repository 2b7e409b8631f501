#include "viewmodelcat/resourcemodelbased/measurement/MeasuredQuantityOKAModel.h"

#include "base/Conversion.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/meterquery/DD_Activation.h"
#include "devicedescriptioncat/meterquery/DD_Objects.h"
#include "devicedescriptioncat/meterquery/DD_Texts.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "meterinterfacecat/morivacat/MorivaObject.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"
#include "viewmodelcat/framework/GroupSpec.h"
#include "viewmodelcat/framework/SpecFields.h"
#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/resourcemodelbased/configuration/ConfigurationParts.h"
#include "viewmodelcat/resourcemodelbased/measurement/OkaMeasurementCode.h"
#include "viewmodelcat/resourcemodelbased/measurement/QuantityBinding.h"

namespace {

namespace code = okaMeasurementCode;

// The fixed definitions: processing, quadrants, operation, phase, reverse
// stop.
constexpr const char* kPresets[][2] = {
    {"MQT03", "1|9|0|1|1"}, {"MQT04", "1|9|0|2|1"}, {"MQT05", "1|9|0|3|1"},
    {"MQT06", "1|6|0|1|1"}, {"MQT07", "1|6|0|2|1"}, {"MQT08", "1|6|0|3|1"},
};

// The pairs of own and second code that the meter cannot measure together.
constexpr const char* kForbiddenPairs[][2] = {
    {"I1", "I3"}, {"I1", "E3"}, {"I2", "E3"}, {"I3", "I1"}, {"I3", "E2"},  {"I3", "IE1"},
    {"E2", "I3"}, {"E3", "I1"}, {"E3", "I2"}, {"E3", "IE1"}, {"IE1", "I3"}, {"IE1", "E3"},
};

std::int64_t numberOf(const MorivaNumValue* part)
{
    return configurationNumber(part);
}

} // namespace

MeasuredQuantityOKAModel::MeasuredQuantityOKAModel(const ModelInfo& references, const CString& specification)
    : Res2ndGenModel(references, specification, false)
{
    m_tables.push_back(std::make_unique<GroupSpec>("1~2~3~1", "0|1|2~3"));
    m_tables.push_back(std::make_unique<GroupSpec>(code::kQuadrantValues, code::kQuadrantGroups));
    m_tables.push_back(std::make_unique<GroupSpec>(code::kPhaseValues, code::kPhaseGroups));
    m_tables.push_back(std::make_unique<GroupSpec>(code::kReverseStopValues, code::kReverseStopGroups));
    const ModelInfo* info = getModelInfo();
    if (info && info->getObjectCount() > 0) {
        m_quantityName = info->getObject(0)->getName();
        if (info->getObjectCount() > 1 && info->getObject(1)->getName().Find("MQT") >= 0)
            m_secondQuantityName = info->getObject(1)->getName();
    }
    for (int i = 0; info && i < info->getObjectCount(); ++i) {
        const CString name = info->getObject(i)->getName();
        if (name.Find("ERT") >= 0)
            m_registerName = name;
        else if (name.Find("CAD") >= 0)
            m_cadName = name;
    }
    const CString& q = m_quantityName;
    const std::vector<MorivaPart*> parts = quantityBinding::resolveEach(
        info ? info->getDeviceDescription() : nullptr,
        {q + ".Processing.0", q + ".Phase.0", q + ".Quadrants.0", q + ".QuadrantOperation.0", q + ".ReverseStop.0",
         q + ".Num.0.0", q + ".Num.0.1", m_registerName + ".MeasuredQuantity1.0", m_cadName + ".MeasuredQuantity1.0"});
    MorivaNumValue** numbers[] = {&m_processing, &m_phase, &m_quadrants, &m_operation, &m_reverseStop, &m_num0,
                                  &m_num1};
    for (size_t i = 0; i < 7; ++i)
        *numbers[i] = dynamic_cast<MorivaNumValue*>(parts[i]);
    m_registerInput = dynamic_cast<MorivaVisibleString*>(parts[7]);
    m_cadInput = dynamic_cast<MorivaVisibleString*>(parts[8]);
    if (!m_cadName.IsEmpty())
        watchDynamicName(m_registerName);
    watchMeterConfiguration(1);
    for (const auto& table : m_tables)
        addGroupSpec(table.get());
}

MeasuredQuantityOKAModel::~MeasuredQuantityOKAModel() = default;

CString MeasuredQuantityOKAModel::getMeasurementCode(const CString& name) const
{
    return code::codeOfQuantity(getModelInfo() ? getModelInfo()->getDeviceDescription() : nullptr, name, m_quantityName,
                                m_quadrants, m_operation, m_reverseStop);
}

void MeasuredQuantityOKAModel::syncNumbers()
{
    const CString own = getMeasurementCode(m_quantityName);
    setConfigurationNumber(m_num0, code::firstNumber(own));
    setConfigurationNumber(m_num1, code::secondNumber(own));
}

CString MeasuredQuantityOKAModel::getValueString() const
{
    return quantityBinding::numberFields({numberOf(m_processing), numberOf(m_quadrants), numberOf(m_operation),
                                          numberOf(m_phase), numberOf(m_reverseStop)});
}

void MeasuredQuantityOKAModel::applyValueString(const CString& text)
{
    const std::vector<CString> fields = valueText::split(text);
    if (fields.size() < kFieldCount)
        return;
    MorivaNumValue* parts[] = {m_processing, m_quadrants, m_operation, m_phase, m_reverseStop};
    for (size_t i = 0; i < kFieldCount; ++i)
        setConfigurationNumber(parts[i], static_cast<std::uint32_t>(stringToLong(fields[i])));
    syncNumbers();
}

void MeasuredQuantityOKAModel::applyPresetIfDifferent(const CString& preset)
{
    if (getValueString() != preset)
        setValueString(preset);
    if (!isAvailable())
        writeDefaultValues(true);
}

void MeasuredQuantityOKAModel::switchRegisterByAvailability()
{
    DD_Helper* helper = getDDHelper();
    if (!helper || m_quantityName == "MQT02" || m_registerName.IsEmpty())
        return;
    if (evaluateAvailable())
        helper->activation().setObjectsActive(m_registerName);
    else
        helper->activation().setObjectsInactive(m_registerName);
}

// What the node did when it was made, then the derivations of MQT01 and
// MQT02, the register's switching by availability and the numbers of the
// code: none of it runs when the model is only read.
void MeasuredQuantityOKAModel::onPrepare(bool /*flag*/)
{
    if (numberOf(m_num0) == 1)
        setConfigurationNumber(m_operation, 1);
    for (const auto& preset : kPresets)
        if (m_quantityName == preset[0])
            applyPresetIfDifferent(preset[1]);
    if (m_quantityName == "MQT01" || m_quantityName == "MQT02") {
        writeDefaultValue("Phase.0", "NUM", CString(), "4", false, CString());
        if (m_quantityName == "MQT01" && !evaluateAvailable())
            writeDefaultValues(true);
        if (numberOf(m_num0) == 1)
            setConfigurationNumber(m_operation, 1);
        setConfigurationNumber(m_reverseStop, code::reverseStopFor(numberOf(m_quadrants), numberOf(m_num1)));
        setConfigurationNumber(m_operation, code::operationFor(getMeasurementCode(m_quantityName)));
    }
    switchRegisterByAvailability();
    syncNumbers();
}

bool MeasuredQuantityOKAModel::isAvailable() const
{
    if (!evaluateAvailable())
        return false;
    if (m_quantityName != "MQT02")
        return true;
    const DD_Helper* helper = getDDHelper();
    return helper && helper->objects().isObjectAvailable(m_registerName);
}

void MeasuredQuantityOKAModel::writeDefaultValues(bool force)
{
    if (m_quantityName == "MQT02") {
        writeDefaultValue("Processing.0", "NUM", "1", "0", force, CString());
        writeDefaultValue("Phase.0", "NUM", "4", "0", force, CString());
        writeDefaultValue("Quadrants.0", "NUM", "9", "0", force, CString());
        writeDefaultValue("QuadrantOperation.0", "NUM", "0", "0", force, CString());
        if (!m_registerName.IsEmpty())
            writeDefaultValue(m_registerName + ".MeasuredQuantity1.0", "REFERENCE", m_quantityName, CString(), force,
                              CString());
        setObjectsState(m_quantityName, force);
        if (!m_registerName.IsEmpty()) {
            setObjectsState(m_registerName, force);
            writeDefaultValue(m_registerName + ".IdString.0", "IDSTRING", CString(), CString(), force, CString());
        }
    }
    if (m_cadName.IsEmpty())
        return;
    const DD_Helper* helper = getDDHelper();
    const bool demand = force && helper && helper->hasDemand();
    if (demand)
        writeDefaultValue(m_cadName + ".MeasuredQuantity1.0", "REFERENCE", CString(), m_quantityName, false,
                          CString());
    setObjectsState(m_cadName, demand);
    writeDefaultValue(m_cadName + ".IdString.0", "IDSTRING", CString(), CString(), demand, CString());
}

bool MeasuredQuantityOKAModel::checkCodePair() const
{
    const CString own = getMeasurementCode(m_quantityName);
    const CString second = getMeasurementCode(m_secondQuantityName);
    if (own.IsEmpty() || second.IsEmpty())
        return true;
    for (const auto& pair : kForbiddenPairs)
        if (own == pair[0] && second == pair[1])
            return false;
    return true;
}

bool MeasuredQuantityOKAModel::checkRules() const
{
    const DD_Helper* helper = getDDHelper();
    if (helper && !m_registerName.IsEmpty()) {
        const CString own = helper->texts().getDynamicNameTextByName(m_registerName);
        for (const CString& name : splitSkippingEmpty(helper->objects().expandObjectList("ERT", true), ','))
            if (name != m_registerName && helper->texts().getDynamicNameTextByName(name) == own)
                return false;
    }
    return checkCodePair();
}

CString MeasuredQuantityOKAModel::getOneLineText() const
{
    const CString base = Res2ndGenModel::getOneLineText();
    return m_registerName.IsEmpty() ? code::ledLineText(getResourceText(kLedTextId), base) : base;
}

CString MeasuredQuantityOKAModel::getCaptionText() const
{
    return m_registerName.IsEmpty() ? getOneLineText() : Res2ndGenModel::getCaptionText();
}

CString MeasuredQuantityOKAModel::printText() const
{
    const DD_Helper* helper = getDDHelper();
    if (!helper)
        return CString();
    CString text = getOneLineText() + "\t" + helper->texts().getObjectDetailText(m_quantityName);
    if (!m_registerName.IsEmpty())
        text += "\n\t" + helper->texts().getObjectDetailText(m_registerName);
    if (helper->hasDemand() && !m_cadName.IsEmpty() && helper->objects().isObjectAvailable(m_cadName))
        text += "\n\t" + helper->texts().getObjectDetailText(m_cadName);
    return text;
}

CString MeasuredQuantityOKAModel::getParameterList() const
{
    const DD_Helper* helper = getDDHelper();
    if (helper && helper->hasDemand() && !m_cadName.IsEmpty())
        return m_registerName + "|" + m_cadName;
    return m_registerName;
}
