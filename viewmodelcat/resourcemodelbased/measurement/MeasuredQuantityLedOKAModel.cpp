#include "viewmodelcat/resourcemodelbased/measurement/MeasuredQuantityLedOKAModel.h"

#include "base/Conversion.h"
#include "base/Hint.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "devicedescriptioncat/meterquery/DD_Texts.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "meterinterfacecat/morivacat/MorivaObject.h"
#include "viewmodelcat/framework/GroupSpec.h"
#include "viewmodelcat/framework/SpecFields.h"
#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/resourcemodelbased/configuration/ConfigurationParts.h"
#include "viewmodelcat/resourcemodelbased/measurement/OkaMeasurementCode.h"
#include "viewmodelcat/resourcemodelbased/measurement/QuantityBinding.h"

namespace {

namespace code = okaMeasurementCode;

// Quadrants, operation, phase and reverse stop of each code; the source
// mode follows.
constexpr const char* kDefinitions[][2] = {
    {"I1", "15|1|4|2|"}, {"I2", "9|0|4|0|"}, {"I3", "9|0|4|1|"},    {"E2", "6|0|4|0|"},
    {"E3", "6|0|4|1|"},  {"IE1", "15|0|4|2|"}, {"IE2", "9|4|4|2|"},
};

bool isAmong(const CString& text, std::initializer_list<const char*> list)
{
    for (const char* entry : list)
        if (text == entry)
            return true;
    return false;
}

class WritingScope {
public:
    explicit WritingScope(bool& flag) : m_flag(flag), m_previous(flag) { m_flag = true; }
    ~WritingScope() { m_flag = m_previous; }
    WritingScope(const WritingScope&) = delete;
    WritingScope& operator=(const WritingScope&) = delete;

private:
    bool& m_flag;
    bool m_previous;
};

} // namespace

MeasuredQuantityLedOKAModel::MeasuredQuantityLedOKAModel(const ModelInfo& references, const CString& specification)
    : Res2ndGenModel(references, specification, false)
{
    m_tables.push_back(std::make_unique<GroupSpec>(code::kQuadrantValues, code::kQuadrantGroups));
    m_tables.push_back(std::make_unique<GroupSpec>(code::kPhaseValues, code::kPhaseGroups));
    m_tables.push_back(std::make_unique<GroupSpec>(code::kReverseStopValues, code::kReverseStopGroups));
    quantityBinding::takeRoleNames(getModelInfo(),
                                   {{"MQT09", &m_ledName}, {"MQT01", &m_firstName}, {"MQT02", &m_secondName}});
    const CString& l = m_ledName;
    const std::vector<MorivaPart*> parts = quantityBinding::resolveEach(
        getModelInfo() ? getModelInfo()->getDeviceDescription() : nullptr,
        {l + ".Quadrants.0", l + ".QuadrantOperation.0", l + ".Phase.0", l + ".ReverseStop.0", l + ".Num.0.0",
         l + ".Num.0.1", l + ".Num.0.2", l + ".Num.0.3", l + ".Num.0.4"});
    m_quadrants = dynamic_cast<MorivaNumValue*>(parts[0]);
    m_operation = dynamic_cast<MorivaNumValue*>(parts[1]);
    m_phase = dynamic_cast<MorivaNumValue*>(parts[2]);
    m_reverseStop = dynamic_cast<MorivaNumValue*>(parts[3]);
    for (size_t i = 0; i < 5; ++i)
        m_num[i] = dynamic_cast<MorivaNumValue*>(parts[4 + i]);
    if (DeviceDescription* description = getDescription()) {
        for (const CString& name : {m_firstName, m_secondName})
            if (!name.IsEmpty())
                addWatchedSubject(description->findObjectByName(name), true);
    }
    for (const auto& table : m_tables)
        addGroupSpec(table.get());
}

MeasuredQuantityLedOKAModel::~MeasuredQuantityLedOKAModel() = default;

CString MeasuredQuantityLedOKAModel::getMeasurementCode(const CString& name) const
{
    return code::codeOfQuantity(getModelInfo() ? getModelInfo()->getDeviceDescription() : nullptr, name, m_ledName,
                                m_quadrants, m_operation, m_reverseStop);
}

CString MeasuredQuantityLedOKAModel::combinedSourceCode() const
{
    if (!m_num[4])
        return CString();
    const CString a = getMeasurementCode(m_firstName);
    const CString b = getMeasurementCode(m_secondName);
    if (a.IsEmpty() || b.IsEmpty())
        return a + b;
    if (a == "IE2" || b == "IE2")
        return "IE2";
    if (a == b)
        return a;
    if ((a == "I3" && b == "E3") || (a == "E3" && b == "I3"))
        return "IE2";
    const auto single = [](const CString& c) { return isAmong(c, {"I1", "I2", "E2", "IE1"}); };
    if (single(a) && single(b))
        return "IE1";
    return CString();
}

CString MeasuredQuantityLedOKAModel::getValueString() const
{
    std::int64_t source = configurationNumber(m_num[4]);
    if (source == 0 && getMeasurementCode(m_ledName) != getMeasurementCode(m_firstName))
        source = -1;
    return quantityBinding::numberFields({configurationNumber(m_quadrants), configurationNumber(m_operation),
                                          configurationNumber(m_phase), configurationNumber(m_reverseStop), source});
}

CString MeasuredQuantityLedOKAModel::followedCode() const
{
    return configurationNumber(m_num[4]) == 1 ? combinedSourceCode() : getMeasurementCode(m_firstName);
}

void MeasuredQuantityLedOKAModel::applyCode(const CString& code, std::int64_t sourceMode)
{
    for (const auto& definition : kDefinitions)
        if (code == definition[0])
            applyValueString(CString(definition[1]) + int32ToString(static_cast<std::int32_t>(sourceMode)));
}

void MeasuredQuantityLedOKAModel::applyValueString(const CString& text)
{
    const std::vector<CString> fields = valueText::split(text);
    if (fields.size() < kFieldCount)
        return;
    WritingScope writing(m_writing);
    MorivaNumValue* parts[] = {m_quadrants, m_operation, m_phase, m_reverseStop, m_num[4]};
    for (size_t i = 0; i < kFieldCount; ++i)
        setConfigurationNumber(parts[i], static_cast<std::uint32_t>(stringToLong(fields[i])));
    if (m_followEnabled) {
        m_followEnabled = false;
        applyCode(followedCode(), configurationNumber(m_num[4]));
        m_followEnabled = true;
    }
    const CString own = getMeasurementCode(m_ledName);
    setConfigurationNumber(m_num[0], code::firstNumber(own));
    setConfigurationNumber(m_num[1], code::secondNumber(own));
    updateDerivedNumbers();
}

void MeasuredQuantityLedOKAModel::followNow()
{
    if (!m_num[4])
        return;
    WritingScope writing(m_writing);
    applyCode(followedCode(), m_num[4]->getValue64());
}

void MeasuredQuantityLedOKAModel::followSource()
{
    if (isPrepared())
        followNow();
}

void MeasuredQuantityLedOKAModel::updateDerivedNumbers()
{
    const std::int64_t mask = configurationNumber(m_quadrants);
    setConfigurationNumber(m_num[2], mask == 9 || mask == 6 ? 1 : 0);
    setConfigurationNumber(m_num[3], mask == 6 ? 1 : 0);
}

bool MeasuredQuantityLedOKAModel::isUnset() const
{
    return getValueString() == "0|0|0|0|0";
}

// The phase, the first definition of an unset LED, and what follows from
// the code: written here, never when the model is read.
void MeasuredQuantityLedOKAModel::onPrepare(bool /*flag*/)
{
    WritingScope writing(m_writing);
    const bool unset = m_firstPreparation && m_ledName == "MQT09" && isUnset();
    m_firstPreparation = false;
    writeDefaultValue("Phase.0", "NUM", CString(), "4", false, CString());
    setConfigurationNumber(m_reverseStop,
                           code::reverseStopFor(configurationNumber(m_quadrants), configurationNumber(m_num[1])));
    setConfigurationNumber(m_operation, code::operationFor(getMeasurementCode(m_ledName)));
    updateDerivedNumbers();
    if (m_num[4]) {
        const bool combined = getMeasurementCode(m_ledName) == combinedSourceCode();
        if (combined && m_num[4]->getValue64() == 0)
            m_num[4]->setValue64(1);
        else if (!combined && m_num[4]->getValue64() != 0)
            m_num[4]->setValue64(0);
    }
    if (unset && m_num[4]) {
        m_num[4]->setValue64(1);
        followNow();
    }
}

bool MeasuredQuantityLedOKAModel::checkRules() const
{
    bool passed = true;
    if (m_num[4] && static_cast<std::uint32_t>(m_num[4]->getValue64()) == 0)
        passed = getMeasurementCode(m_ledName) == getMeasurementCode(m_firstName);
    m_rulesPassed.reset();
    m_rulesPassed.set(passed);
    return passed;
}

void MeasuredQuantityLedOKAModel::updateWithHint(AdvSubject* source, const Hint* hint)
{
    if (m_followEnabled && m_rulesPassed.get() && !m_writing)
        followSource();
    Res2ndGenModel::updateWithHint(source, hint);
}

CString MeasuredQuantityLedOKAModel::getOneLineText() const
{
    return code::ledLineText(getResourceText(kLedTextId), Res2ndGenModel::getOneLineText());
}

CString MeasuredQuantityLedOKAModel::printText() const
{
    const DD_Helper* helper = getDDHelper();
    return getOneLineText() + "\t" + (helper ? helper->texts().getObjectDetailText(m_ledName) : CString());
}

CString MeasuredQuantityLedOKAModel::getCaptionText() const
{
    return helpText() + getOneLineText();
}
