#include "viewmodelcat/resourcemodelbased/measurement/PrimaryValuesModel.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "base/ToolKind.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/meterquery/DD_Configuration.h"
#include "devicedescriptioncat/meterquery/DD_Designation.h"
#include "devicedescriptioncat/meterquery/DD_Network.h"
#include "devicedescriptioncat/meterquery/DD_Parameters.h"
#include "devicedescriptioncat/meterquery/DD_Ratings.h"
#include "devicedescriptioncat/meterquery/DD_Versions.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "viewmodelcat/framework/RangeSpec.h"
#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/resourcemodelbased/measurement/MeasurementParts.h"

namespace {

constexpr std::int64_t kUnitRatio = 0x10000;
constexpr unsigned kPhaseToPhaseId = 14547;
constexpr unsigned kSystemDataId = 14548;
constexpr unsigned kPhaseToNeutralId = 14549;
constexpr unsigned kRatioResolutionId = 15200;
constexpr unsigned kNoDecimalsId = 15341;
constexpr unsigned kWithDecimalsId = 15342;
constexpr const char* kTenthAmpere = "0.3 A";
// Far beyond any transformer's secondary current, and its tenths a number
// of 16 bits.
constexpr double kMostSecondaryAmperes = 6553.5;

// The node's objects by role, tested in this order; a later object of a
// role replaces an earlier one.
const char* const kRoles[] = {"PRV", "CFG", "IVG04", "IVG07", "IVG08"};

const char* const kPrimaryMembers[] = {
    "SecondaryVoltage", "PrimaryVoltage", "VoltageRatio", "PrimaryCurrent", "CurrentRatio", "MaximumCurrent",
    "MaxPrimaryPower", "MeasurementScaler", "TotalRatio", "DiagnosticPowerUnit", "OMUScaler", "OMUPreDig",
    "OMIScaler", "OMIPreDig", "PScaler", "PPreDig", "SecondaryCurrent", "AllCalculationApparentEnergyFactor",
    "AllCalculationCurrentFactor", "NoDecimals", nullptr /* Num */, "InstantaneousScaler",
    "NominalVoltageThreshold", "BasicCurrentThreshold", "VoltageScaler", "CurrentScaler", "AngleScaler",
    "AnglePrePointDigits",
};
const char* const kConfigurationMembers[] = {"ActivePulseNbr", "TestMeterConstant", "NetworkType"};
const char* const kFormatMembers[] = {"PrePointDigits", "PostPointDigits", "UnitScaler"};

// Adding 0.5 and truncating; a value that is not finite gives 0, and
// nothing wraps.
std::int64_t rounded(double value)
{
    if (!std::isfinite(value))
        return 0;
    constexpr double kLargest = 9.2e18;
    return static_cast<std::int64_t>(std::clamp(value + 0.5, -kLargest, kLargest));
}

std::int64_t truncated(double value)
{
    if (!std::isfinite(value))
        return 0;
    constexpr double kLargest = 9.2e18;
    return static_cast<std::int64_t>(std::clamp(value, -kLargest, kLargest));
}

double numberOf(const CString& field)
{
    return measurementParts::finiteOf(field).value_or(0);
}

double quotient(double a, double b)
{
    return b != 0 ? a / b : 0.0;
}

CString decimal(std::int64_t value)
{
    CString text;
    text.Format("%lld", static_cast<long long>(value));
    return text;
}

// One decimal, and a whole number without its ".0".
CString ampereOption(double amperes)
{
    CString text = measurementParts::fixed(amperes, 1);
    const int point = text.Find(".0");
    return point >= 0 ? text.Left(point) : text;
}

double currentFactor(std::int64_t code)
{
    switch (code) {
    case 1: case 4: case 5: return 1.2;
    case 2: case 6: return 1.5;
    case 3: case 7: return 2.0;
    default: return 1.0;
    }
}

} // namespace

using measurementParts::setIfChanged;

PrimaryValuesModel::PrimaryValuesModel(const ModelInfo& references, const CString& specification)
    : Res2ndGenModel(references, specification, false)
{
    const ModelInfo* info = getModelInfo();
    CString names[std::size(kRoles)];
    for (int i = 0; info && i < info->getObjectCount(); ++i) {
        const CString name = measurementParts::objectName(info, i);
        for (size_t r = 0; r < std::size(kRoles); ++r) {
            if (name.Find(kRoles[r]) >= 0) {
                names[r] = name;
                break;
            }
        }
    }
    if (info) {
        DeviceDescriptionBase* description = info->getDeviceDescription();
        if (!names[2].IsEmpty() && !names[3].IsEmpty() && !names[4].IsEmpty()) {
            std::vector<CString> paths;
            for (int f = 0; f < kFormatCount; ++f)
                for (const char* member : kFormatMembers)
                    paths.push_back(names[2 + f] + "." + member + ".0");
            for (int f = 0; f < kFormatCount; ++f)
                paths.push_back(names[2 + f] + ".DlmsScaler.0");
            const std::vector<MorivaPart*> parts = measurementParts::resolveAll(description, paths);
            std::array<MorivaNumValue*, kFormatCount * 4> formats{};
            bool complete = !parts.empty();
            for (size_t i = 0; complete && i < parts.size(); ++i) {
                const size_t slot = i < 9 ? (i / 3) * 4 + i % 3 : (i - 9) * 4 + 3;
                formats[slot] = dynamic_cast<MorivaNumValue*>(parts[i]);
                complete = formats[slot] != nullptr;
            }
            if (complete)
                m_formats = formats;
        }
        if (!names[0].IsEmpty() && !names[1].IsEmpty()) {
            std::vector<CString> paths;
            for (const char* member : kPrimaryMembers)
                paths.push_back(member ? names[0] + "." + member + ".0" : names[0] + ".Num.0.0");
            const std::vector<MorivaPart*> parts = measurementParts::resolveAll(description, paths);
            std::array<MorivaNumValue*, kPrimaryCount> primaryParts{};
            bool complete = !parts.empty();
            for (size_t i = 0; complete && i < parts.size(); ++i) {
                primaryParts[i] = dynamic_cast<MorivaNumValue*>(parts[i]);
                complete = primaryParts[i] != nullptr;
            }
            std::vector<CString> configurationPaths;
            for (const char* member : kConfigurationMembers)
                configurationPaths.push_back(names[1] + "." + member + ".0");
            const std::vector<MorivaPart*> configuration =
                measurementParts::resolveAll(description, configurationPaths);
            for (size_t i = 0; complete && i < configuration.size(); ++i) {
                m_configuration[i] = dynamic_cast<MorivaNumValue*>(configuration[i]);
                complete = m_configuration[i] != nullptr;
            }
            // The model works on all of its parts or none.
            if (complete && configuration.size() == kConfigurationCount)
                m_primary = primaryParts;
            else
                m_configuration.fill(nullptr);
        }
    }
    if (const DD_Helper* helper = getDDHelper()) {
        float amperes = 0;
        helper->ratings().getBasicCurrentText(amperes, m_lastBasicCurrentText);
    }
    watchMeterConfiguration(1);
    getPrintShape().labelColumnCount = 1;
    getPrintShape().set(7, "0.42|0.35|0.23", true, CString());
}

PrimaryValuesModel::~PrimaryValuesModel() = default;

std::int64_t PrimaryValuesModel::primary(Primary i) const
{
    return m_primary[i] ? m_primary[i]->getValue64() : 0;
}

void PrimaryValuesModel::setPrimary(Primary i, std::int64_t value)
{
    setIfChanged(m_primary[i], value);
}

double PrimaryValuesModel::getVoltageRatio() const
{
    return m_primary[VoltageRatio] ? static_cast<double>(primary(VoltageRatio)) / kUnitRatio : 1.0;
}

double PrimaryValuesModel::getCurrentRatio() const
{
    return m_primary[CurrentRatio] ? static_cast<double>(primary(CurrentRatio)) / kUnitRatio : 1.0;
}

bool PrimaryValuesModel::evaluateAvailable() const
{
    const DD_Helper* helper = getDDHelper();
    return Res2ndGenModel::evaluateAvailable() && helper && helper->hasPrimaryValues();
}

PrimaryValuesModel::Currents PrimaryValuesModel::currents() const
{
    Currents c;
    const DD_Helper* helper = getDDHelper();
    if (helper)
        helper->ratings().getBasicCurrentText(c.basic, c.basicText);
    const bool tenth = c.basicText == kTenthAmpere;
    const std::int64_t ratio = primary(CurrentRatio);
    const double cr = static_cast<double>(std::max<std::int64_t>(ratio, 1));
    std::int64_t i1 = primary(PrimaryCurrent);
    if (i1 == 0)
        i1 = truncated(c.basic * static_cast<double>(ratio) / kUnitRatio);
    if (c.basicText != m_lastBasicCurrentText)
        i1 = truncated(static_cast<double>(ratio) * (tenth ? c.basic * 10.0 : c.basic) / kUnitRatio);
    c.primary = static_cast<double>(i1);
    c.secondary = c.primary * kUnitRatio / cr;
    if (tenth) {
        c.secondary /= 10;
        if (c.secondary < 0.1)
            c.secondary = 0.3;
    }
    return c;
}

CString PrimaryValuesModel::getValueString() const
{
    const DD_Helper* helper = getDDHelper();
    if (!bound() || !helper)
        return CString();
    const std::int64_t u1 = helper->ratings().getNormalisedPrimaryVoltage();
    const std::int64_t vr = primary(VoltageRatio) != 0 ? primary(VoltageRatio) : 1;
    const std::int64_t u2 = helper->configuration().isBmArticle() ? primary(SecondaryVoltage)
                                                   : rounded(static_cast<double>(u1) * kUnitRatio / vr);
    CString secondaryVoltage;
    if (helper->ratings().isNominalVoltageInRange(static_cast<int>(
            std::clamp<std::int64_t>(u2, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()))))
        secondaryVoltage = decimal(u2);
    else if (u2 == 0 && helper->isVariantOne())
        secondaryVoltage = "0";

    const Currents c = currents();
    CString primaryCurrent = decimal(static_cast<std::int64_t>(c.primary));
    double maximum = 0;
    CString maximumText;
    int code = static_cast<int>(std::clamp<std::int64_t>(primary(MaximumCurrent), 0, 0xFFFF));
    if (helper->ratings().isMaximumCurrentAllowed(code)) {
        float amperes = 0;
        helper->ratings().convertMaximumCurrent(code, amperes);
        maximum = amperes;
        maximumText = measurementParts::fixed(maximum, 1);
    }
    CString secondaryCurrent;
    if (helper->designation().isVariantLetterT() ||
        (helper->designation().isVariantLetterF() && c.basic == 1.5F && primary(CurrentRatio) == kUnitRatio)) {
        primaryCurrent = measurementParts::trimmedFixed(c.basic, 6);
        secondaryCurrent = primaryCurrent;
    } else if (maximum != 0 && c.secondary >= 0 && c.secondary <= maximum) {
        secondaryCurrent = measurementParts::fixed(c.secondary, 1);
    }
    CString text;
    text.Format("%s|%s|%s|%s|%s|%i", decimal(u1).GetString(), secondaryVoltage.GetString(),
                primaryCurrent.GetString(), secondaryCurrent.GetString(), maximumText.GetString(),
                static_cast<int>(primary(NoDecimals) & 0xFF));
    return text;
}

numberEntry::Step PrimaryValuesModel::secondaryCurrentStep() const
{
    const DD_Helper* helper = getDDHelper();
    float basic = 0;
    CString basicText;
    if (helper)
        helper->ratings().getBasicCurrentText(basic, basicText);
    return helper && helper->isClassicFamily() && basicText != kTenthAmpere ? numberEntry::Step{0, 1}
                                                                              : numberEntry::Step{1, 1};
}

CString PrimaryValuesModel::refusalOfTyped(const CString& text) const
{
    const DD_Helper* helper = getDDHelper();
    const std::vector<CString> fields = valueText::split(text);
    if (fields.size() < 6 || !bound() || !helper)
        return CString();
    const std::vector<CString> shown = valueText::split(getValueString());
    const auto held = [&](size_t i) { return i < shown.size() && fields[i] == shown[i]; };
    const auto named = [](const char* name, const CString& refusal) {
        return refusal.IsEmpty() || *name == '\0' ? refusal : CString(name) + ": " + refusal;
    };
    // A whole number the part holds.
    const auto whole = [&](size_t i, const char* name, Primary part) {
        return held(i) ? CString() : named(name, numberEntry::refusal(fields[i], m_primary[part]->numberRange()));
    };
    CString refusal = whole(0, "U1", PrimaryVoltage);
    if (refusal.IsEmpty() && !fields[1].IsEmpty())
        refusal = whole(1, "U2", SecondaryVoltage);
    if (refusal.IsEmpty())
        refusal = whole(2, "I1", PrimaryCurrent);
    if (refusal.IsEmpty() && !held(3) && !fields[3].IsEmpty())
        refusal = named("I2", numberEntry::realRefusal(fields[3], 0, kMostSecondaryAmperes, secondaryCurrentStep()));
    if (refusal.IsEmpty() && !held(4) && !fields[4].IsEmpty()) {
        // A maximum current the meter holds a code for, as exactly.
        const std::optional<double> amperes =
            numberEntry::readReal(fields[4], 0, std::numeric_limits<float>::max(), 1);
        float maximum = amperes ? static_cast<float>(*amperes) : 0;
        int code = 0;
        if (!amperes || !helper->ratings().convertMaximumCurrent(code, maximum)) {
            CString options = getMaximumCurrentOptions();
            options.Replace("$$", "$");
            options.Replace("$", ", ");
            const CString typed = numberEntry::namedTyped(fields[4]);
            refusal = named("Imax", options.IsEmpty()
                                        ? numberEntry::refusalWords(kNoMaximumTextId,
                                                                    "\"%s\" is not taken: the meter holds no maximum "
                                                                    "current of that many amperes.",
                                                                    {typed})
                                        : numberEntry::refusalWords(kMaximumNotTakenTextId,
                                                                    "\"%s\" is not taken: enter one of %s.",
                                                                    {typed, options}));
        }
    }
    if (refusal.IsEmpty())
        refusal = whole(5, "", NoDecimals);
    return refusal;
}

void PrimaryValuesModel::afterValueStringApplied()
{
    if (!m_refused)
        Res2ndGenModel::afterValueStringApplied();
}

void PrimaryValuesModel::applyValueString(const CString& text)
{
    DD_Helper* helper = getDDHelper();
    const std::vector<CString> fields = valueText::split(text);
    if (fields.size() < 6 || !bound() || !helper)
        return;
    // No field is cut to its part: a text the parts cannot hold is left.
    m_refused = !refusalOfTyped(text).IsEmpty();
    if (m_refused)
        return;
    const std::vector<CString> shown = valueText::split(getValueString());
    const auto held = [&](size_t i) { return i < shown.size() && fields[i] == shown[i]; };
    // What showing the text would have written comes first: the shown
    // primary voltage is a line value, the shown currents follow the
    // basic current.
    helper->ratings().normalisePrimaryVoltage();
    followBasicCurrent();

    // A secondary value the model shows none of leaves its ratio as held.
    const double u1 = numberOf(fields[0]);
    const double u2 = numberOf(fields[1]);
    m_primary[PrimaryVoltage]->setValue64(truncated(u1));
    if (!(held(1) && fields[1].IsEmpty())) {
        m_primary[SecondaryVoltage]->setValue64(truncated(u2));
        m_primary[VoltageRatio]->setValue64(u2 == 0 ? kUnitRatio : rounded(u1 * kUnitRatio / u2));
    }
    const double i1 = numberOf(fields[2]);
    // The current shown as the meter's basic current, a fraction, is no
    // number of the part's: the part keeps its own.
    if (!held(2) || numberEntry::read(fields[2], m_primary[PrimaryCurrent]->numberRange()))
        m_primary[PrimaryCurrent]->setValue64(truncated(i1));
    double i2 = numberOf(fields[3]);
    float basic = 0;
    CString basicText;
    helper->ratings().getBasicCurrentText(basic, basicText);
    if (basicText == kTenthAmpere)
        i2 *= 10;
    if (!(held(3) && fields[3].IsEmpty())) {
        m_primary[CurrentRatio]->setValue64(i2 == 0 ? kUnitRatio : rounded(i1 * kUnitRatio / i2));
        if (helper->isClassicFamily())
            m_primary[SecondaryCurrent]->setValue64(truncated(i2));
    }
    float maximum = static_cast<float>(numberOf(fields[4]));
    int code = 0;
    if (!helper->ratings().convertMaximumCurrent(code, maximum))
        code = 0;
    // A code the meter holds that no current names stays as it is.
    if (!held(4))
        m_primary[MaximumCurrent]->setValue64(code);
    m_primary[NoDecimals]->setValue64(truncated(numberOf(fields[5])));
    updateTotalRatio();
    updateDerivedValues();
    writeCheckedValues();
}

void PrimaryValuesModel::updateTotalRatio()
{
    if (!bound())
        return;
    const double unit = std::pow(2.0, 16);
    setPrimary(TotalRatio, truncated(static_cast<double>(primary(VoltageRatio)) / unit *
                                         static_cast<double>(primary(CurrentRatio)) / unit +
                                     0.5));
}

void PrimaryValuesModel::setFormat(Format format, int pre, int post, int unitScaler, int dlmsScaler)
{
    const size_t first = static_cast<size_t>(format) * 4;
    setIfChanged(m_formats[first], pre);
    setIfChanged(m_formats[first + 1], post);
    setIfChanged(m_formats[first + 2], unitScaler);
    setIfChanged(m_formats[first + 3], dlmsScaler);
}

void PrimaryValuesModel::updateDerivedValues()
{
    DD_Helper* helper = getDDHelper();
    if (!bound() || !helper)
        return;
    std::uint64_t basicPower = 0;
    const auto p = static_cast<double>(helper->ratings().updateMaxPrimaryPower(basicPower));
    const std::int64_t v = primary(PrimaryVoltage);
    const std::int64_t code = primary(MaximumCurrent);
    const std::int64_t i = truncated(static_cast<double>(primary(PrimaryCurrent)) * currentFactor(code));
    const bool scalerOne = helper->ratings().isMeasurementScalerOne();

    if (m_formats[0]) {
        if (v < 1000)
            setFormat(VoltageFormat, 3, 1, 0, -1);
        else if (v < 1000000)
            setFormat(VoltageFormat, 3, 1, 1, 2);
        else
            setFormat(VoltageFormat, 4, 0, 1, 3);
        if (i < 100)
            setFormat(CurrentFormat, 2, 2, 0, -2);
        else if (i <= 999)
            setFormat(CurrentFormat, 3, 1, 0, -1);
        else
            setFormat(CurrentFormat, 2, 2, 1, 1);
        static constexpr int kPowerRows[][4] = {{3, 4, 1, -1}, {4, 3, 1, 0}, {3, 4, 2, 2}, {4, 3, 2, 3}, {5, 2, 2, 4}};
        const int row = p < 1e6 ? 0 : p < 1e7 ? 1 : p < 1e9 ? 2 : p < 1e10 ? 3 : 4;
        const int* power = kPowerRows[row];
        setFormat(PowerFormat, power[0], power[1], scalerOne ? 2 : power[2], scalerOne ? power[3] + 3 : power[3]);
    }

    float basic = 0;
    CString basicText;
    helper->ratings().getBasicCurrentText(basic, basicText);
    std::int64_t ib = truncated(basic);
    if (ib == 0)
        ib = 1;
    setPrimary(VoltageScaler, helper->parameters().getVoltageScalerDefault());
    setPrimary(CurrentScaler,
               helper->parameters().getCurrentScalerDefault(helper->parameters().getInstantaneousScaler()));
    setPrimary(AngleScaler, helper->parameters().getAngleScalerDefault());
    setPrimary(AnglePrePointDigits, helper->parameters().getAnglePrePointDigitsDefault());

    const std::int64_t x = truncated(static_cast<double>(v) * 1.2);
    const std::int64_t a = truncated(helper->ratings().getMaximumCurrent() * getCurrentRatio());
    const int un = helper->ratings().getNominalVoltage();
    if (helper->parameters().isInstantaneousScalerMinus1()) {
        setPrimary(OMUScaler, x < 1000 ? -1 : x < 1000000 ? 2 : 3);
        setPrimary(OMUPreDig, x < 1000000 ? 3 : 4);
        setPrimary(OMIScaler, a < 100 ? -2 : a < 1000 ? -1 : a < 100000 ? 1 : 2);
        setPrimary(OMIPreDig, a < 100 ? 2 : a < 1000 ? 3 : a < 100000 ? 2 : 3);
        setPrimary(NominalVoltageThreshold, truncated(un * 7.8));
        setPrimary(BasicCurrentThreshold, ib);
    } else {
        setPrimary(OMUScaler, x < 1000 ? -2 : 1);
        setPrimary(OMUPreDig, x < 1000 ? 3 : x < 100000 ? 2 : x < 1000000 ? 3 : 4);
        setPrimary(OMIScaler, a < 10 ? -3 : a < 1000 ? -2 : a < 100000 ? 1 : 2);
        setPrimary(OMIPreDig, a < 100 ? 2 : a < 1000 ? 3 : a < 10000 ? 1 : a < 100000 ? 2 : 3);
        setPrimary(NominalVoltageThreshold, static_cast<std::int64_t>(un) * 78);
        setPrimary(BasicCurrentThreshold, ib * 10);
    }
    if (scalerOne) {
        const int scaler = p < 1e10 ? 4 : 5;
        setPrimary(PScaler, scaler);
        setPrimary(PPreDig, p < 1e7 ? 1 : p < 1e8 ? 2 : p < 1e9 ? 3 : scaler);
    } else {
        setPrimary(PScaler, p < 1e4 ? -1 : 1);
        setPrimary(PPreDig, p < 1e4 ? 4 : p < 1e6 ? 3 : 4);
    }
    const bool star = m_configuration[NetworkType]->getValue64() == 0;
    if (code < 14 || helper->designation().isB40WithVariant5()) {
        setPrimary(ApparentEnergyFactor, star ? 13538594 : 13533478);
        setPrimary(CurrentFactor, 15333888);
    } else {
        setPrimary(ApparentEnergyFactor, star ? 13669666 : 13664550);
        setPrimary(CurrentFactor, 15464960);
    }
}

void PrimaryValuesModel::writeConstructionValues()
{
    const DD_Helper* helper = getDDHelper();
    setIfChanged(m_configuration[TestMeterConstant], helper->isFamilyI() ? 10000 : 100000);
    if (helper->designation().isVariantLetterT()) {
        setPrimary(CurrentRatio, kUnitRatio);
        setPrimary(VoltageRatio, kUnitRatio);
    }
    float basic = 0;
    CString basicText;
    helper->ratings().getBasicCurrentText(basic, basicText);
    if (basicText == kTenthAmpere) {
        const std::int64_t d = primary(CurrentRatio);
        const auto g = static_cast<double>(primary(PrimaryCurrent));
        if (g * kUnitRatio / static_cast<double>(std::max<std::int64_t>(d, 1)) <= 1.2)
            setPrimary(CurrentRatio, d / 10);
    }
    updateTotalRatio();
    const std::int64_t scaler = primary(InstantaneousScaler);
    if (scaler != -1 && scaler != -2)
        setPrimary(InstantaneousScaler, -1);
    updateDerivedValues();
}

void PrimaryValuesModel::followBasicCurrent()
{
    const DD_Helper* helper = getDDHelper();
    float basic = 0;
    CString basicText;
    helper->ratings().getBasicCurrentText(basic, basicText);
    if (basicText == m_lastBasicCurrentText)
        return;
    const double amperes = basicText == kTenthAmpere ? basic * 10.0 : basic;
    setPrimary(PrimaryCurrent, truncated(static_cast<double>(primary(CurrentRatio)) * amperes / kUnitRatio));
    if (helper->isClassicFamily())
        setPrimary(SecondaryCurrent, truncated(basic));
    m_lastBasicCurrentText = basicText;
}

void PrimaryValuesModel::writeCheckedValues()
{
    DD_Helper* helper = getDDHelper();
    if (!helper->isClassicFamily())
        return;
    updateDerivedValues();
    float basic = 0;
    CString basicText;
    helper->ratings().getBasicCurrentText(basic, basicText);
    if (helper->versions().isVersionB40Plus()) {
        const double cr = static_cast<double>(std::max<std::int64_t>(primary(CurrentRatio), 1)) / kUnitRatio;
        if (primary(PrimaryCurrent) == 0)
            setPrimary(PrimaryCurrent, truncated(cr * (basicText == kTenthAmpere ? basic * 10.0 : basic)));
        if (primary(SecondaryCurrent) == 0)
            setPrimary(SecondaryCurrent, rounded(static_cast<double>(primary(PrimaryCurrent)) / cr));
    }
    if (helper->designation().isB40WithVariant5()) {
        setPrimary(PrimaryCurrent, 1000);
        setPrimary(CurrentRatio, 13107200);
        setPrimary(SecondaryCurrent, 5);
    }
    std::uint64_t basicPower = 0;
    const std::uint64_t power = helper->ratings().updateMaxPrimaryPower(basicPower);
    setPrimary(DiagnosticPowerUnit, power <= 2147483 ? 0 : power <= 2147483647 ? 1 : 2);
}

void PrimaryValuesModel::onPrepare(bool /*flag*/)
{
    DD_Helper* helper = getDDHelper();
    if (!bound() || !helper)
        return;
    if (!m_constructionWritten) {
        m_constructionWritten = true;
        writeConstructionValues();
    }
    helper->ratings().normalisePrimaryVoltage();
    followBasicCurrent();
    if (helper->versions().isVersionB40Plus()) {
        if (!helper->hasPrimaryValues()) {
            float basic = 0;
            CString basicText;
            helper->ratings().getBasicCurrentText(basic, basicText);
            setPrimary(PrimaryCurrent, truncated(basic));
            setPrimary(SecondaryCurrent, truncated(basic));
        }
        const double cr = m_primary[CurrentRatio]
                              ? static_cast<double>(std::max<std::int64_t>(primary(CurrentRatio), 1)) / kUnitRatio
                              : 1.0;
        const double secondary = static_cast<double>(primary(PrimaryCurrent)) / cr;
        if (primary(SecondaryCurrent) == 0)
            setPrimary(SecondaryCurrent, rounded(secondary));
        if (std::fabs(secondary - static_cast<double>(primary(SecondaryCurrent))) >= 0.0001)
            setPrimary(SecondaryCurrent, rounded(secondary));
    }
    writeCheckedValues();
    if (helper->versions().isVersionB31Plus())
        helper->parameters().updateEnergyFactor();
}

bool PrimaryValuesModel::ratiosAtLeastOne(std::int64_t currentRatio, std::int64_t voltageRatio) const
{
    if (m_primary[CurrentRatio] && currentRatio < kUnitRatio)
        return false;
    return !(m_primary[VoltageRatio] && voltageRatio < kUnitRatio);
}

bool PrimaryValuesModel::checkRules() const
{
    const DD_Helper* helper = getDDHelper();
    if (!helper)
        return true;
    bool ok = true;
    const int code = static_cast<int>(std::clamp<std::int64_t>(primary(MaximumCurrent), 0, 0xFFFF));
    if (helper->isFamilyPQR() && helper->hasPrimaryValues()) {
        ok = helper->ratings().isMaximumCurrentAllowed(code);
        if (!ratiosAtLeastOne(primary(CurrentRatio), primary(VoltageRatio)))
            ok = false;
    }
    if (!helper->isClassicFamily())
        return ok;
    // The parts as preparation leaves them; the check itself writes nothing.
    if (helper->configuration().isBmArticle() && helper->hasPrimaryValues())
        ok = primary(SecondaryVoltage) != 0;
    float basic = 0;
    CString basicText;
    helper->ratings().getBasicCurrentText(basic, basicText);
    std::int64_t currentRatio = primary(CurrentRatio);
    if (helper->versions().isVersionB40Plus()) {
        const double cr = m_primary[CurrentRatio]
                              ? static_cast<double>(std::max<std::int64_t>(currentRatio, 1)) / kUnitRatio
                              : 1.0;
        std::int64_t pc = primary(PrimaryCurrent);
        if (pc == 0)
            pc = truncated(cr * (basicText == kTenthAmpere ? basic * 10.0 : basic));
        std::int64_t sc = primary(SecondaryCurrent);
        if (sc == 0)
            sc = rounded(static_cast<double>(pc) / cr);
        const double difference = std::fabs(static_cast<double>(pc) / cr - static_cast<double>(sc));
        if (difference != 0)
            ok = ok && difference <= 0.0001;
    }
    if (helper->designation().isB40WithVariant5())
        currentRatio = 13107200;
    if (!helper->isVariantOne() && basicText == "1 A (1000%)" && (code == 1 || code == 2))
        ok = false;
    if (!ratiosAtLeastOne(currentRatio, primary(VoltageRatio)))
        ok = false;
    return ok;
}

bool PrimaryValuesModel::isValid() const
{
    const DD_Helper* helper = getDDHelper();
    if (!helper)
        return false;
    const std::vector<CString> fields = valueText::split(getValueString());
    const auto filled = std::count_if(fields.begin(), fields.end(), [](const CString& f) { return !f.IsEmpty(); });
    bool ok = checkRules();
    if (filled < 6 && evaluateAvailable())
        return false;
    std::uint64_t basicPower = 0;
    const std::uint64_t power = helper->ratings().getMaxPrimaryPower(basicPower);
    const std::uint64_t limit = helper->designation().hasSummationChannel() ? 5000000000ULL : 10000000000ULL;
    return ok && power <= limit;
}

CString PrimaryValuesModel::getMaximumCurrentOptions() const
{
    const DD_Helper* helper = getDDHelper();
    if (!helper)
        return CString();
    float basic = 0;
    CString basicText;
    helper->ratings().getBasicCurrentText(basic, basicText);
    float lower = 0;
    float upper = 0;
    helper->ratings().computeLedPulseValues(lower, upper);
    const RangeSpec range("REAL=" + measurementParts::fixed(lower, 1) + ";" + measurementParts::fixed(upper, 1));
    std::vector<double> candidates;
    if (!helper->versions().isVersionP04Plus() && !helper->versions().isVersionR03Plus() &&
        !helper->versions().isVersionP50Plus()) {
        if (!helper->versions().isVersionB24Plus())
            return CString();
        if (!helper->hasPrimaryValues())
            return "40$60$$80$100$120";
        if (basicText == kTenthAmpere)
            candidates = {1.2};
        else if (basicText == "1 A" || basicText == "1 A (200%)")
            candidates = {1.2, 2};
        else if (basicText == "2 A")
            candidates = {2.4, 4};
        else if (basicText == "5 A (200%)")
            candidates = {6, 10};
        else if (basicText == "1 A (1000%)")
            candidates = {1.2, 2, 6, 10};
        else if (basicText == "5 A (400%)")
            candidates = {15, 20};
    } else {
        const CString version = helper->getSoftwareVersion();
        const auto hundredths = [](float value) { return static_cast<long long>(value * 100.0F); };
        float amperes = basic;
        if ((version == "P04" || version == "R03") && hundredths(basic) == 500 && hundredths(lower) == 120 &&
            hundredths(upper) == 600)
            amperes = 1;
        if (!helper->hasPrimaryValues())
            return "40$60$$80$100$120$125";
        if (amperes == 1.0F)
            candidates = {1.2, 2, 6};
        else if (amperes == 1.5F)
            candidates = {6};
        else if (amperes == 2.0F)
            candidates = {2.4, 4};
        else if (amperes == 5.0F)
            candidates = {6, 10};
        else
            candidates = {0, 0};
    }
    CString options;
    for (double candidate : candidates)
        if (range.isInRealRange(candidate))
            options += "$" + ampereOption(candidate);
    return options.IsEmpty() ? options : options.Mid(1);
}

std::int64_t PrimaryValuesModel::getMeterConstantR2() const
{
    return m_configuration[ActivePulseNbr] ? m_configuration[ActivePulseNbr]->getValue64() : 0;
}

std::int64_t PrimaryValuesModel::getMeasurementScaler() const
{
    return bound() ? primary(MeasurementScaler) : 0;
}

bool PrimaryValuesModel::offersRatioResolution() const
{
    const DD_Helper* helper = getDDHelper();
    return helper && helper->versions().isVersionB40Plus() &&
           (getToolKind() == ToolKind::DatabaseEdition || (m_primary[Num] && primary(Num) == 21));
}

CString PrimaryValuesModel::printText() const
{
    CString text = getOneLineText() + "\n";
    const DD_Helper* helper = getDDHelper();
    const std::vector<CString> fields = valueText::split(getValueString());
    if (fields.size() < 6 || !helper)
        return text + "\n";
    float basic = 0;
    CString basicText;
    helper->ratings().getBasicCurrentText(basic, basicText);
    const CString phase = getResourceText(kPhaseToPhaseId);
    CString i1 = fields[2];
    if (basicText == kTenthAmpere)
        i1 = measurementParts::fixed(numberOf(fields[2]) / 10, 1);
    const double voltageQuotient = quotient(numberOf(fields[0]), numberOf(fields[1]));
    const double currentQuotient = quotient(numberOf(i1), numberOf(fields[3]));
    const bool variant5 = helper->designation().isB40WithVariant5();
    text += "\tU1 = 3 x " + fields[0] + " V " + phase + "\tU2 = 3 x " + fields[1] + " V " + phase + "\tU1/U2 = " +
            measurementParts::fixed(voltageQuotient, 4) + "\n";
    if (variant5)
        text += "\tI1 = " + i1 + " A\n";
    else
        text += "\tI1 = " + i1 + " A\tI2 = " + fields[3] + " A\tI1/I2 = " + measurementParts::fixed(currentQuotient, 4) +
                "\n";
    if (offersRatioResolution())
        text += "\t" + getResourceText(kRatioResolutionId) + "\t" +
                getResourceText(primary(NoDecimals) == 0 ? kWithDecimalsId : kNoDecimalsId) + "\n";
    text += "\t" + getResourceText(kSystemDataId);
    std::uint64_t nominal = 0;
    const auto power = static_cast<double>(helper->ratings().getMaxPrimaryPower(nominal));
    const CString powerText = primary(MeasurementScaler) == 0 ? measurementParts::fixed(power / 1000, 2) + " kW"
                                                              : measurementParts::fixed(power / 1000000, 2) + " MW";
    const CString nominalText = measurementParts::fixed(static_cast<double>(nominal) / 1000, 2);
    const std::int64_t r2 = m_configuration[ActivePulseNbr]->getValue64();
    const double r1 = quotient(quotient(static_cast<double>(r2), currentQuotient), voltageQuotient);
    if (variant5) {
        text += "\tP1(max) = " + powerText + "\n\t\tPn = " + nominalText + " kW\n";
        return text + "\t\tR1 = " + measurementParts::fixed(r1, 4) + " imp/kWh";
    }
    text += "\tP1(max) = " + powerText + "\tImax = " + fields[4] + " A\n";
    text += "\t\tPn = " + nominalText + " kW\tIn = " + basicText + "\n";
    CString nominalVoltage;
    nominalVoltage.Format("%i", helper->ratings().getNominalVoltage());
    text += "\t\tUn = " + nominalVoltage + " V " +
            (helper->network().getNetworkType(false) == "M" ? getResourceText(kPhaseToNeutralId) : phase) + "\n";
    return text + "\t\tR1 = " + measurementParts::fixed(r1, 4) + " imp/kWh\tR2 = " + decimal(r2) + " imp/kWh";
}
