// The external pulse input: its objects and parts, the two scaling schemes
// and their conversions, the value text, defaults, check and texts.
//
// Required parts (the model is inert without any of them): the input's
// Unit, Scale, Weight, S0ScaleFactor1, Processing, Phase, Quadrants,
// QuadrantOperation, PrePointCumNormalMode, PrePointCumCertifyMode and
// B40Weight; the register's MeasuredQuantity1, DynamicName, Scaler,
// DisplayScaler and EnergyScalerCalibrationMode; PRV01.MeasurementScaler.
// The input's DynamicNameERT and the summation channel's templates in ERC01
// are optional: a template that is missing leaves its value as it was.
#include "viewmodelcat/resourcemodelbased/timecontrol/ExternalInputModel.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "base/Conversion.h"
#include "base/Hint.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "devicedescriptioncat/meterquery/DD_Designation.h"
#include "devicedescriptioncat/meterquery/DD_Objects.h"
#include "devicedescriptioncat/meterquery/DD_Parameters.h"
#include "devicedescriptioncat/meterquery/DD_Ratings.h"
#include "devicedescriptioncat/meterquery/DD_Texts.h"
#include "devicedescriptioncat/meterquery/DD_Versions.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/ModelInfoStopNotify.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "meterinterfacecat/morivacat/MorivaObject.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"
#include "viewmodelcat/framework/GroupSpec.h"
#include "viewmodelcat/framework/ModelRunHold.h"
#include "viewmodelcat/framework/SpecFields.h"
#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/resourcemodelbased/timecontrol/TimeModelParts.h"

using timeParts::number;
using timeParts::text;

namespace {

constexpr unsigned kNoDisplayScaleFactor = 14575;
constexpr unsigned kSameDisplayScaleFactor = 14576;

// Two hex digits of a logical name; what is missing or no digit reads 0.
int hexAt(const CString& name, int position)
{
    return stringToInt("0x" + name.Mid(position, 2));
}

using valueText::fieldAt;

// "%f" of a pulse constant; what is no number is 0.
CString constantText(double value)
{
    CString out;
    out.Format("%f", std::isfinite(value) ? value : 0.0);
    return out;
}

double constantOf(const CString& text)
{
    const double value = stringToDouble(text);
    return std::isfinite(value) ? value : 0.0;
}

int energyKindOfUnit(int unit)
{
    return unit == 30 ? 1 : unit == 31 ? 3 : unit == 32 ? 2 : 0;
}

std::unique_ptr<ModelInfoStopNotify> holdOf(ModelInfo* info)
{
    return info ? std::make_unique<ModelInfoStopNotify>(*info) : nullptr;
}

} // namespace

ExternalInputModel::ExternalInputModel(const ModelInfo& references, const CString& specification)
    : Res2ndGenModel(references, specification, false)
{
    m_tables.push_back(std::make_unique<GroupSpec>("1|30~1|32~1|31~7|13~6|25~8|13~1|255", "0|1|2~0|1|2|3|4|5|6"));
    m_tables.push_back(std::make_unique<GroupSpec>(
        "1|0~2|0~4|0~8|0~9|0~6|0~3|0~12|0~9|0~6|0~15|0~15|1~15|0~15|2~0|0",
        "0|1|2|3|4|5|10~0|1|2|3|6|7|12~8|9~14~14~14~14"));
    m_tables.push_back(std::make_unique<GroupSpec>("1~2~3~4~0", "0|1|2|3~0|1|2|3~0|1|2|3~4~4~4~4"));
    m_tables.push_back(std::make_unique<GroupSpec>(
        "255|0~30|0~30|1~30|2~13|0~31|0~31|1~31|2~32|0~32|1~32|2~25|0~25|1~25|2",
        "1|2|3~8|9|10~5|6|7~4~11|12|13~4~0~2~3~6~7~9~10~2|3~9|10~6|7~12|13"));
    m_helper = getDDHelper();
    sortObjects();
    if (!m_input.IsEmpty())
        setResourceName(m_input);
    bindParts();
    if (m_bound && m_parts.inputRegisterName)
        timeParts::setIfDifferent(m_parts.inputRegisterName, m_parts.registerName->getValue());
    for (const auto& table : m_tables)
        addGroupSpec(table.get());
    if (m_parts.registerQuantity)
        addVisibleString(m_parts.registerQuantity, false);
    watchDynamicName(m_register);
    watchMeterConfiguration(1);
}

ExternalInputModel::~ExternalInputModel() = default;

// --- objects and parts

void ExternalInputModel::sortObjects()
{
    const ModelInfo* info = getModelInfo();
    for (int i = 0; info && i < info->getObjectCount(); ++i) {
        const MorivaObject* object = info->getObject(i);
        if (!object)
            continue;
        const CString name = object->getName();
        if (name.Find("MQE") >= 0) {
            if (m_input.IsEmpty())
                m_input = name;
            else
                m_partner = name;
        } else if (name.Find("ERT") >= 0) {
            m_register = name;
        } else if (name.Find("ERC") >= 0) {
            m_configuration = name;
        }
    }
}

void ExternalInputModel::bindParts()
{
    DeviceDescription* d = getDescription();
    if (!m_helper || !d || m_input.IsEmpty() || m_register.IsEmpty())
        return;
    const CString in = m_input + ".";
    const CString reg = m_register + ".";
    Parts& p = m_parts;
    p.unit = timeParts::resolveNumber(d, in + "Unit.0");
    p.scale = timeParts::resolveNumber(d, in + "Scale.0");
    p.weight = timeParts::resolveText(d, in + "Weight.0");
    p.registerQuantity = timeParts::resolveText(d, reg + "MeasuredQuantity1.0");
    p.registerName = timeParts::resolveText(d, reg + "DynamicName.0");
    p.inputRegisterName = timeParts::resolveText(d, in + "DynamicNameERT.0");
    p.s0ScaleFactor = timeParts::resolveNumber(d, in + "S0ScaleFactor1.0");
    p.processing = timeParts::resolveNumber(d, in + "Processing.0");
    p.phase = timeParts::resolveNumber(d, in + "Phase.0");
    p.quadrants = timeParts::resolveNumber(d, in + "Quadrants.0");
    p.quadrantOperation = timeParts::resolveNumber(d, in + "QuadrantOperation.0");
    p.registerScaler = timeParts::resolveNumber(d, reg + "Scaler.0");
    p.registerDisplayScaler = timeParts::resolveNumber(d, reg + "DisplayScaler.0");
    p.registerCalibrationMode = timeParts::resolveNumber(d, reg + "EnergyScalerCalibrationMode.0");
    p.preNormal = timeParts::resolveNumber(d, in + "PrePointCumNormalMode.0");
    p.preCertify = timeParts::resolveNumber(d, in + "PrePointCumCertifyMode.0");
    p.b40Weight = timeParts::resolveText(d, in + "B40Weight.0");
    p.templateDisplayScaler = timeParts::resolveNumber(d, "ERC01.DisplayScaler.0");
    p.templateCalibrationMode = timeParts::resolveNumber(d, "ERC01.EnergyScalerCalibrationMode.0");
    p.templatePreNormal = timeParts::resolveNumber(d, "ERC01.PrePointCumNormalMode.0");
    p.templatePreCertify = timeParts::resolveNumber(d, "ERC01.PrePointCumCertifyMode.0");
    p.measurementScaler = timeParts::resolveNumber(d, "PRV01.MeasurementScaler.0");
    m_bound = p.unit && p.scale && p.weight && p.registerQuantity && p.registerName && p.s0ScaleFactor &&
              p.processing && p.phase && p.quadrants && p.quadrantOperation && p.registerScaler &&
              p.registerDisplayScaler && p.registerCalibrationMode && p.preNormal && p.preCertify && p.b40Weight &&
              p.measurementScaler;
    if (!m_bound)
        return;
    if (!m_configuration.IsEmpty()) {
        MorivaNumValue* configuration = timeParts::resolveNumber(d, m_configuration + ".ScaleFactor.0");
        MorivaNumValue* own = timeParts::resolveNumber(d, in + "ScaleFactor.0");
        if (configuration && own) {
            p.configurationScaleFactor = configuration;
            p.inputScaleFactor = own;
            attachTo(configuration);
        }
    }
    if (!m_partner.IsEmpty()) {
        MorivaVisibleString* name = timeParts::resolveText(d, m_partner + ".DynamicNameERT.0");
        MorivaNumValue* factor = timeParts::resolveNumber(d, m_partner + ".ScaleFactor.0");
        MorivaNumValue* unit = timeParts::resolveNumber(d, m_partner + ".Unit.0");
        if (name && factor && unit) {
            p.partnerRegisterName = name;
            p.partnerScaleFactor = factor;
            p.partnerUnit = unit;
            attachTo(factor);
        }
    }
}

int ExternalInputModel::medium() const
{
    return hexAt(text(m_parts.registerName), 0);
}

double ExternalInputModel::weight() const
{
    return constantOf(text(m_parts.weight));
}

// --- the two schemes

void ExternalInputModel::deriveRegisterScaling(int medium, int unit, int scale, double pulseConstant,
                                               RegisterScaling& out) const
{
    const auto set = [&out](int scaler, int displayScaler, int calibrationMode, int preNormal, int preCertify) {
        out.scaler = scaler;
        out.displayScaler = displayScaler;
        out.calibrationMode = calibrationMode;
        out.preNormal = preNormal;
        out.preCertify = preCertify;
    };
    // The weight by scale: false for a scale the scheme has no row for.
    const auto weigh = [&out, pulseConstant](int s) {
        if (s == 0) {
            out.b40Weight = pulseConstant * 1000.0;
            out.inputScale = 1;
        } else if (s == 1) {
            out.b40Weight = pulseConstant;
        } else if (s == 2) {
            out.b40Weight = pulseConstant / 1000.0;
        } else {
            return false;
        }
        return true;
    };
    const auto templateOr = [](const MorivaNumValue* part, int value) {
        return part ? static_cast<int>(part->getValue64()) : value;
    };
    if (medium == 1) {
        if (unit == 255) {
            out.b40Weight = pulseConstant * 1000.0;
            set(0, 0, 0, 8, 8);
        } else if (m_helper && m_helper->designation().hasSummationChannel()) {
            weigh(scale);
            set(number(m_parts.measurementScaler) == 0 ? -2 : 1, templateOr(m_parts.templateDisplayScaler, out.displayScaler),
                templateOr(m_parts.templateCalibrationMode, out.calibrationMode),
                templateOr(m_parts.templatePreNormal, out.preNormal),
                templateOr(m_parts.templatePreCertify, out.preCertify));
        } else if (weigh(scale)) {
            if (scale == 2)
                set(1, 5, 4, 7, 6);
            else
                set(-2, 0, -1, 5, 4);
        }
    } else if (medium == 6) {
        if (!weigh(scale)) {
            out.preNormal = 8;
            out.preCertify = 6;
        } else if (scale == 2) {
            set(4, 6, 4, 8, 6);
        } else {
            set(1, 3, 1, 8, 6);
        }
    } else if (medium == 7 || medium == 8) {
        out.b40Weight = pulseConstant * 1000.0;
        set(-3, -3, -3, 5, 5);
    }
}

void ExternalInputModel::deriveInputScaling(int medium, int unit, int& scale, double& pulseConstant,
                                            int displayScaler, double b40Weight, int scaler) const
{
    if (medium == 1) {
        if (unit == 255) {
            scale = 0;
            pulseConstant = b40Weight / 1000.0;
        } else if (scaler == 1) {
            scale = 2;
            pulseConstant = b40Weight * 1000.0;
        } else {
            scale = 1;
            pulseConstant = b40Weight;
        }
    } else if (medium == 6) {
        if (displayScaler == 3) {
            scale = 1;
            pulseConstant = b40Weight;
        } else if (displayScaler == 6) {
            scale = 2;
            pulseConstant = b40Weight * 1000.0;
        }
    } else if (medium == 7 || medium == 8) {
        scale = 0;
        pulseConstant = b40Weight / 1000.0;
    }
}

void ExternalInputModel::writeRegisterScaling(const RegisterScaling& s)
{
    timeParts::setIfDifferent(m_parts.registerScaler, s.scaler);
    timeParts::setIfDifferent(m_parts.registerDisplayScaler, s.displayScaler);
    timeParts::setIfDifferent(m_parts.registerCalibrationMode, s.calibrationMode);
    timeParts::setIfDifferent(m_parts.preNormal, s.preNormal);
    timeParts::setIfDifferent(m_parts.preCertify, s.preCertify);
    if (s.inputScale >= 0)
        timeParts::setIfDifferent(m_parts.scale, s.inputScale);
}

// --- value text

CString ExternalInputModel::getValueString() const
{
    if (!m_bound)
        return CString();
    CString constant = text(m_parts.weight);
    const CString name = text(m_parts.registerName);
    const int med = hexAt(name, 0);
    const int channel = hexAt(name, 2);
    int kind = 0;
    int phase = 0;
    int quadrants = 0;
    int operation = 0;
    m_helper->ratings().parseQuantityCodeC(name.Mid(4, 2), &kind, &phase, &quadrants, &operation);
    const int unit = static_cast<int>(number(m_parts.unit));
    int scale = static_cast<int>(number(m_parts.scale));
    const std::int64_t configurationFactor = scaleFactorsBound() ? number(m_parts.configurationScaleFactor) : 0;
    const std::int64_t inputFactor = scaleFactorsBound() ? number(m_parts.inputScaleFactor) : 0;
    if (m_helper->versions().isVersionB40Plus()) {
        double value = constantOf(constant);
        deriveInputScaling(med, unit, scale, value, static_cast<int>(number(m_parts.registerDisplayScaler)),
                           constantOf(text(m_parts.b40Weight)), static_cast<int>(number(m_parts.registerScaler)));
        constant = constantText(value);
    }
    CString out;
    out.Format("%i|%i|%i|%i|%i|%i|%s|%i|%i|%s|%i|%i", med, unit, quadrants, operation, phase, channel,
               constant.GetString(), unit, scale, name.GetString(), static_cast<int>(configurationFactor),
               static_cast<int>(inputFactor));
    return out;
}

void ExternalInputModel::applyValueString(const CString& valueText)
{
    if (!m_bound)
        return;
    const auto hold = holdOf(getModelInfo());
    const std::vector<CString> f = splitKeepingEmpty(valueText, '|');
    const double constant = constantOf(fieldAt(f, 6));
    const int unit = stringToInt(fieldAt(f, 1));
    const int med = stringToInt(fieldAt(f, 0));
    const int channel = stringToInt(fieldAt(f, 5));
    const int scale = stringToInt(fieldAt(f, 8));
    timeParts::setIfDifferent(m_parts.unit, unit);
    timeParts::setIfDifferent(m_parts.scale, scale);
    RegisterScaling s;
    s.b40Weight = constant;
    if (m_helper->versions().isVersionB40Plus()) {
        deriveRegisterScaling(med, unit, scale, constant, s);
        writeRegisterScaling(s);
    }
    timeParts::setIfDifferent(m_parts.weight, constantText(constant));
    timeParts::setIfDifferent(m_parts.b40Weight, constantText(s.b40Weight));
    CString name;
    if (med == 1) {
        const int phase = stringToInt(fieldAt(f, 4));
        const int quadrants = stringToInt(fieldAt(f, 2));
        const int operation = stringToInt(fieldAt(f, 3));
        timeParts::setIfDifferent(m_parts.processing, energyKindOfUnit(unit));
        timeParts::setIfDifferent(m_parts.phase, phase);
        timeParts::setIfDifferent(m_parts.quadrants, quadrants);
        timeParts::setIfDifferent(m_parts.quadrantOperation, operation);
        name = buildLogicalName(phase, quadrants, operation, unit, 1, channel);
    } else {
        // The medium takes OBIS A; the user's B to F stay.
        name.Format("%02X%s", static_cast<unsigned>(med) & 0xFFu, fieldAt(f, 9).Mid(2).GetString());
    }
    timeParts::setIfDifferent(m_parts.registerName, name);
    timeParts::setIfDifferent(m_parts.inputRegisterName, name);
    updateScaleFactors();
    applyCorrections();
}

CString ExternalInputModel::buildLogicalName(int phase, int quadrants, int quadrantOperation, int unit, int med,
                                             int channel) const
{
    if (!m_helper)
        return CString();
    const int kind = energyKindOfUnit(unit);
    CString quantity;
    if (kind != 0)
        quantity = m_helper->ratings().getQuantityCodeC(kind, phase, quadrants, quadrantOperation);
    else if (unit == 255)
        quantity = "52";
    CString a;
    a.Format("%02X", static_cast<unsigned>(med) & 0xFFu);
    CString c;
    c.Format("%02X", static_cast<unsigned>(channel) & 0xFFu);
    // One pass, so that no filled-in text is read as a placeholder.
    const CString pattern = m_helper->objects().getObisCode(m_register, true, false);
    CString out;
    for (int i = 0; i < pattern.GetLength(); ++i) {
        const char ch = pattern[i];
        if (ch == 'a')
            out += a;
        else if (ch == 'c')
            out += c;
        else if (ch == 'm')
            out += quantity;
        else
            out += ch;
    }
    return out;
}

// --- scale factors

bool ExternalInputModel::isEnergyInput(const CString& name) const
{
    if (!m_helper)
        return true;
    std::int64_t unit = 0;
    if (name == m_input)
        unit = number(m_parts.unit);
    else if (name == m_partner && m_parts.partnerUnit)
        unit = m_parts.partnerUnit->getValue64();
    else
        return true;
    const bool energyUnit = unit == 30 || unit == 31 || unit == 32;
    if (!m_helper->versions().isVersionB40Plus())
        return unit == 0 || energyUnit;
    return energyUnit && m_helper->designation().hasSummationChannel();
}

int ExternalInputModel::expectedInputScaleFactor() const
{
    if (number(m_parts.configurationScaleFactor) == 1)
        return 0;
    if (!m_helper->versions().isVersionB21Plus())
        return 1;
    return isEnergyInput(m_input) && isEnergyInput(m_partner) ? 1 : 0;
}

void ExternalInputModel::updateScaleFactors()
{
    if (!m_bound || !isAvailable())
        return;
    const CString name = m_helper->objects().isObjectAvailable(m_input) ? m_input : m_partner;
    timeParts::setIfDifferent(m_parts.s0ScaleFactor, isEnergyInput(name) ? 0 : 1);
    if (scaleFactorsBound() && m_parts.partnerUnit)
        timeParts::setIfDifferent(m_parts.inputScaleFactor, expectedInputScaleFactor());
}

void ExternalInputModel::updateWithHint(AdvSubject* source, const Hint* hint)
{
    if (modelRunHold::defer(this, source, hint))
        return;
    if (m_bound && m_parts.inputScaleFactor && source &&
        (source == m_parts.configurationScaleFactor || source == m_parts.partnerScaleFactor)) {
        const auto hold = holdOf(getModelInfo());
        updateScaleFactors();
    }
    Res2ndGenModel::updateWithHint(source, hint);
}

// --- preparation and defaults

void ExternalInputModel::onPrepare(bool /*flag*/)
{
    if (!m_bound)
        return;
    const auto hold = holdOf(getModelInfo());
    const CString version = m_helper->getSoftwareVersion();
    if (m_preparedVersion.IsEmpty())
        m_preparedVersion = version;
    const bool crossed = version != m_preparedVersion;
    timeParts::setIfDifferent(m_parts.inputRegisterName, text(m_parts.registerName));
    const int med = medium();
    const int unit = static_cast<int>(number(m_parts.unit));
    const auto recoverInputScheme = [&]() {
        int scale = static_cast<int>(number(m_parts.scale));
        double constant = weight();
        deriveInputScaling(med, unit, scale, constant, static_cast<int>(number(m_parts.registerDisplayScaler)),
                           constantOf(text(m_parts.b40Weight)), static_cast<int>(number(m_parts.registerScaler)));
        timeParts::setIfDifferent(m_parts.weight, constantText(constant));
        timeParts::setIfDifferent(m_parts.scale, scale);
    };
    if (m_helper->versions().isVersionB40Plus()) {
        if (text(m_parts.weight).IsEmpty())
            recoverInputScheme();
        if (text(m_parts.b40Weight).IsEmpty() ||
            (crossed && !m_helper->versions().isVersionB40Plus(m_preparedVersion))) {
            const double constant = weight();
            RegisterScaling s;
            s.b40Weight = constant;
            deriveRegisterScaling(med, unit, static_cast<int>(number(m_parts.scale)), constant, s);
            timeParts::setIfDifferent(m_parts.b40Weight, constantText(s.b40Weight));
            writeRegisterScaling(s);
        }
    } else if (crossed && m_helper->versions().isVersionB40Plus(m_preparedVersion)) {
        recoverInputScheme();
    }
    updateScaleFactors();
    int kind = 0;
    int phase = 0;
    int quadrants = 0;
    int operation = 0;
    m_helper->ratings().parseQuantityCodeC(text(m_parts.registerName).Mid(4, 2), &kind, &phase, &quadrants, &operation);
    timeParts::setIfDifferent(m_parts.processing, kind);
    timeParts::setIfDifferent(m_parts.phase, phase);
    timeParts::setIfDifferent(m_parts.quadrants, quadrants);
    timeParts::setIfDifferent(m_parts.quadrantOperation, operation);
    m_preparedVersion = version;
    applyCorrections();
}

void ExternalInputModel::writeDefaultValues(bool enabled)
{
    if (!m_bound)
        return;
    CString next;
    next.Format("%02X", static_cast<unsigned>(stringToInt(m_input.Right(2)) + 1) & 0xFFu);
    writeDefaultValue("Unit.0", "NUM", "30", "0", enabled, CString());
    writeDefaultValue("Scale.0", "NUM", "0", "0", enabled, CString());
    writeDefaultValue("Weight.0", "STRING", "1", "1", enabled, CString());
    writeDefaultValue("ScaleFactor.0", "NUM", "0", "0", enabled, CString());
    writeDefaultValue(m_register + ".MeasuredQuantity1.0", "REFERENCE", m_input, CString(), enabled, CString());
    writeDefaultValue(m_register + ".DynamicName.0", "String", "01" + next + "110800FF", "00007F000000", enabled,
                      CString());
    writeDefaultValue("State.0", "NUM", "1", "0", enabled, CString());
    writeDefaultValue(m_register + ".IdString.0", "IDSTRING", CString(), CString(), enabled, CString());
    onPrepare(false);
}

// --- check

double ExternalInputModel::getMinimumPulseConstant() const
{
    const int ratio = m_helper ? m_helper->parameters().getTotalRatio() : -1;
    // A ratio of 0 or below sets no bound above the smallest constant.
    const double byRatio = ratio > 0 ? 250.0 / ratio : 0.0;
    return std::max(0.001, byRatio);
}

bool ExternalInputModel::checkRules() const
{
    if (!m_bound || !isAvailable())
        return true;
    const std::vector<CString> f = splitKeepingEmpty(getValueString(), '|');
    const double constant = constantOf(fieldAt(f, 6));
    bool flag = true;
    const bool summation = m_helper->designation().hasSummationChannel();
    // The input's scale this repairs is stored by applyCorrections.
    if (summation && fieldAt(f, 7).Left(1) == "3")
        flag = constant >= getMinimumPulseConstant();
    if (m_helper->versions().isVersionB40Plus()) {
        const int fieldScale = stringToInt(fieldAt(f, 8));
        const double minimum = fieldScale == 1 ? 0.001 : fieldScale == 2 ? 1.0 : 0.000001;
        flag = flag && constant >= minimum;
    }
    const MorivaNumValue* ercFactor = timeParts::resolveNumber(getDescription(), "ERC01.ScaleFactor.0");
    const int group = ercFactor && ercFactor->getValue64() != 1 && !m_helper->versions().isVersionB21Plus() ? 0
                      : summation                                                              ? 0
                                                                                               : 1;
    int k = -1;
    bool ok = m_tables[MediumAndUnit]->isValidInGroup(group, fieldAt(f, 0) + "|" + fieldAt(f, 1), k, true);
    if (ok && (k < 3 || k > 5)) {
        ok = m_tables[Quadrants]->isInGroup(k, fieldAt(f, 2) + "|" + fieldAt(f, 3), true) &&
             m_tables[Phase]->isInGroup(k, fieldAt(f, 4), true);
    }
    ok = ok && m_tables[UnitAndScale]->isInGroup(k, fieldAt(f, 7) + "|" + fieldAt(f, 8), true);
    if (scaleFactorsBound() && m_parts.partnerUnit)
        ok = ok && number(m_parts.inputScaleFactor) == expectedInputScaleFactor();
    if (m_helper->objects().isObjectAvailable(m_input) && m_helper->objects().isObjectAvailable(m_partner))
        ok = ok && isEnergyInput(m_input) == isEnergyInput(m_partner);
    return flag && ok;
}

void ExternalInputModel::applyCorrections()
{
    if (!m_bound || !isAvailable())
        return;
    const auto hold = holdOf(getModelInfo());
    const std::vector<CString> f = splitKeepingEmpty(getValueString(), '|');
    const double constant = constantOf(fieldAt(f, 6));
    if (m_helper->designation().hasSummationChannel() && fieldAt(f, 7).Left(1) == "3") {
        const std::int64_t scale = number(m_parts.scale);
        if (m_helper->ratings().isMeasurementScalerOne())
            timeParts::setIfDifferent(m_parts.scale, 2);
        else if (scale == 2)
            timeParts::setIfDifferent(m_parts.scale, 1);
    }
    RegisterScaling s;
    s.b40Weight = constant;
    if (m_helper->versions().isVersionB40Plus())
        deriveRegisterScaling(stringToInt(fieldAt(f, 0)), stringToInt(fieldAt(f, 1)),
                              static_cast<int>(number(m_parts.scale)), constant, s);
    writeRegisterScaling(s);
    if (constantOf(text(m_parts.b40Weight)) != s.b40Weight)
        timeParts::setIfDifferent(m_parts.b40Weight, constantText(s.b40Weight));
}

// --- availability and texts

bool ExternalInputModel::evaluateAvailable() const
{
    return m_helper && Res2ndGenModel::evaluateAvailable() && m_helper->designation().hasExternalCom();
}

bool ExternalInputModel::isAvailable() const
{
    return m_bound && evaluateAvailable() && m_helper->objects().isObjectAvailable(m_register);
}

CString ExternalInputModel::printText() const
{
    if (!m_helper)
        return CString();
    const bool same = number(m_parts.inputScaleFactor) != 0;
    CString out;
    out.Format("%s\t%s\n\t%s\n\t%s", m_helper->texts().getDisplayListText(m_input).GetString(),
               m_helper->texts().getObjectDetailText(m_input).GetString(),
               m_helper->texts().getObjectDetailText(m_register).GetString(),
               getResourceText(same ? kSameDisplayScaleFactor : kNoDisplayScaleFactor).GetString());
    return out;
}
