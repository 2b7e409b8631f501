#include "viewmodelcat/resourcemodelbased/measurement/CTVTErrorCorrectionModel.h"

#include <algorithm>
#include <cmath>

#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/meterquery/DD_Configuration.h"
#include "devicedescriptioncat/meterquery/DD_Network.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"
#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/resourcemodelbased/measurement/MeasurementParts.h"

namespace {

// Half away from zero, kept within 16 bits.
std::int16_t roundedInt16(double value)
{
    const double rounded = value < 0 ? std::ceil(value - 0.5) : std::floor(value + 0.5);
    return static_cast<std::int16_t>(std::clamp(rounded, -32768.0, 32767.0));
}

double hundredths(const MorivaNumValue* part)
{
    return measurementParts::low16(part) / 100.0;
}

} // namespace

CTVTErrorCorrectionModel::CTVTErrorCorrectionModel(const ModelInfo& references, const CString& specification)
    : Res2ndGenModel(references, specification, false)
{
    const ModelInfo* info = getModelInfo();
    if (info && info->getObjectCount() == 2) {
        const CString a = measurementParts::objectName(info, 0);
        const CString b = measurementParts::objectName(info, 1);
        std::vector<CString> paths = {a + ".ControlInternals.0"};
        for (const char* name : {"MC%iupld", "PC%iupld", "MC%idownld", "PC%idownld"})
            for (int p = 1; p <= 3; ++p) {
                CString attribute;
                attribute.Format(name, p);
                paths.push_back(a + "." + attribute + ".0");
            }
        for (int p = 1; p <= 3; ++p) {
            CString derived;
            derived.Format(".dMC%i.0", p);
            paths.push_back(a + derived);
            derived.Format(".dsp_hp_u%i.0", p);
            paths.push_back(a + derived);
            derived.Format(".dmp_scal_u%i.0", p);
            paths.push_back(a + derived);
        }
        for (const char* name : {".sp_ca%i.0", ".mp_scal_u%i.0"})
            for (int p = 1; p <= 3; ++p) {
                CString attribute;
                attribute.Format(name, p);
                paths.push_back(b + attribute);
            }
        paths.push_back("IDN01.VisibleValue.0");
        const std::vector<MorivaPart*> parts = measurementParts::resolveAll(info->getDeviceDescription(), paths);
        if (!parts.empty()) {
            const auto number = [&parts](size_t i) { return dynamic_cast<MorivaNumValue*>(parts[i]); };
            for (size_t p = 0; p < 3; ++p) {
                Phase& phase = m_phases[p];
                phase.magnitudeInForce = number(1 + p);
                phase.phaseInForce = number(4 + p);
                phase.magnitude = number(7 + p);
                phase.phase = number(10 + p);
                phase.derivedMagnitude = dynamic_cast<MorivaVisibleString*>(parts[13 + 3 * p]);
                phase.derivedPhase = number(14 + 3 * p);
                phase.derivedScaling = number(15 + 3 * p);
                phase.calibration = number(22 + p);
                phase.calibrationScaling = number(25 + p);
            }
            m_serialNumber = dynamic_cast<MorivaVisibleString*>(parts[28]);
            m_controlInternals = dynamic_cast<MorivaVisibleString*>(parts[0]);
        }
    }
    addRangeSpec(&m_magnitudeRange);
    addRangeSpec(&m_phaseRange);
    addGroupSpec(&m_choices);
    getPrintShape().labelColumnCount = 2;
    getPrintShape().set(7, "0.50|0.25|0.25", true, CString());
}

CTVTErrorCorrectionModel::~CTVTErrorCorrectionModel() = default;

CString CTVTErrorCorrectionModel::getValueString() const
{
    CString text;
    for (MorivaNumValue* Phase::*member :
         {&Phase::magnitude, &Phase::phase, &Phase::magnitudeInForce, &Phase::phaseInForce})
        for (const Phase& phase : m_phases)
            text += measurementParts::fixed(hundredths(phase.*member), 2) + "|";
    const CString control = m_controlInternals ? m_controlInternals->getValue() : CString();
    return text + (control.IsEmpty() ? CString(kDefaultControlInternals) : control);
}

void CTVTErrorCorrectionModel::applyValueString(const CString& text)
{
    if (!isBound() || text.IsEmpty())
        return;
    const std::vector<CString> fields = valueText::split(text);
    const auto field = [&fields](size_t i) { return i < fields.size() ? fields[i] : CString(); };
    for (size_t p = 0; p < 3; ++p) {
        // A text that is no decimal number or does not fit leaves the value.
        if (const std::optional<std::int16_t> value = measurementParts::hundredthsOf(field(p)))
            m_phases[p].magnitude->setValue64(*value);
        if (const std::optional<std::int16_t> value = measurementParts::hundredthsOf(field(3 + p)))
            m_phases[p].phase->setValue64(*value);
    }
    m_controlInternals->setValue(field(12));
    updateCorrectionParameters();
    clearWhenUnsupported();
}

void CTVTErrorCorrectionModel::updateCorrectionParameters()
{
    if (!isBound())
        return;
    const DD_Helper* helper = getDDHelper();
    const bool sixty = helper && helper->network().getNominalFrequency() == 60;
    const double k = sixty ? 134 : 160;
    const double c1 = sixty ? 0.108 : 0.088;
    const double c2 = sixty ? 0.00009 : 0.0001;
    for (int p = 0; p < 3; ++p) {
        Phase& phase = m_phases[p];
        const std::int16_t b = roundedInt16(measurementParts::low16(phase.phase) * 100 / k / 1.732);
        const std::int16_t calibration = measurementParts::low16(phase.calibration);
        const double s = calibration != 0 ? static_cast<std::uint16_t>(calibration) : 8221;
        const std::int16_t scaling = measurementParts::low16(phase.calibrationScaling);
        const double q = scaling != 0 ? static_cast<std::uint16_t>(scaling) : 10000 + p;
        const double magnitude = (measurementParts::low16(phase.magnitude) + c1 * b + c2 * b * b) / 10000 * s;
        const CString text = measurementParts::fixed(magnitude, 4);
        if (phase.derivedMagnitude && phase.derivedMagnitude->getValue() != text)
            phase.derivedMagnitude->setValue(text);
        measurementParts::setIfChanged(phase.derivedPhase, b);
        measurementParts::setIfChanged(phase.derivedScaling, roundedInt16((c2 * b * b + c1 * b) * q / 10000));
    }
}

bool CTVTErrorCorrectionModel::evaluateAvailable() const
{
    if (!Res2ndGenModel::evaluateAvailable())
        return false;
    const DD_Helper* helper = getDDHelper();
    return helper && helper->configuration().hasVoltageQuality();
}

void CTVTErrorCorrectionModel::clearWhenUnsupported()
{
    if (!isBound() || !Res2ndGenModel::evaluateAvailable() || evaluateAvailable())
        return;
    for (Phase& phase : m_phases) {
        measurementParts::setIfChanged(phase.magnitude, 0);
        measurementParts::setIfChanged(phase.phase, 0);
    }
    updateCorrectionParameters();
}

void CTVTErrorCorrectionModel::onPrepare(bool /*flag*/)
{
    clearWhenUnsupported();
}

bool CTVTErrorCorrectionModel::checkRules() const
{
    bool ok = true;
    for (const Phase& phase : m_phases) {
        ok = m_magnitudeRange.isInRealRange(hundredths(phase.magnitude)) && ok;
        ok = m_phaseRange.isInRealRange(hundredths(phase.phase)) && ok;
    }
    return ok;
}

CString CTVTErrorCorrectionModel::printText() const
{
    CString text = getTitleText() + "\n";
    CString line;
    line.Format("\t%s\t\t%s\n", getResourceText(14844).GetString(),
                (m_serialNumber ? m_serialNumber->getValue() : CString()).GetString());
    text += line;
    line.Format("\t%s\t\t%s\n", getResourceText(14842).GetString(), getResourceText(14843).GetString());
    text += line;
    const char* names[] = {"MC1", "MC2", "MC3", "PC1", "PC2", "PC3"};
    for (int i = 0; i < 6; ++i) {
        const Phase& phase = m_phases[i % 3];
        const bool magnitude = i < 3;
        line.Format("\t\t%s\t%.2f\t%.2f\n", names[i], hundredths(magnitude ? phase.magnitude : phase.phase),
                    hundredths(magnitude ? phase.magnitudeInForce : phase.phaseInForce));
        text += line;
    }
    return text;
}
