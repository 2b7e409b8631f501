/*
 * Keeps a transformer's primary and secondary values consistent with the figures that follow from
 * them. The constructor resolves the node's parts into pointer arrays, and a null PrimaryVoltage
 * slot marks a node whose primary parts did not resolve, which the update methods test before
 * working. A new value text enters through applyValueString, which checks all fields, writes them
 * and then reruns the calculations, while changes of the watched parts enter through
 * updateWithHint. Results are written back into parts, so later steps read what earlier ones
 * stored. Voltages and currents are whole units on the primary side and hundredths on the
 * secondary side.
 */
#include "viewmodelcat/resourcemodelbased/measurement/PrimaryValuesQJModel.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "base/Conversion.h"
#include "base/NumberEntry.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/meterquery/DD_Configuration.h"
#include "devicedescriptioncat/meterquery/DD_Network.h"
#include "devicedescriptioncat/meterquery/DD_Ratings.h"
#include "devicedescriptioncat/meterquery/DD_Versions.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"
#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/resourcemodelbased/measurement/MeasurementParts.h"
#include "viewmodelcat/resourcemodelbased/timecontrol/TimeModelParts.h"

namespace {

constexpr double kSqrt3 = 1.7320508075688772;
// A ratio of exactly one in 16.16 fixed point. A transformer of 20000 V to 100 V has the ratio
// 200, stored as 200 * 65536 = 13107200.
constexpr std::int64_t kUnitRatio = 0x10000;
constexpr unsigned kPhaseToPhaseId = 14547;
constexpr unsigned kSystemDataId = 14548;

// The node's objects by role, the first matching name part winning.
const char* const kRoles[] = {"PRV", "CFG", "IVG02", "IVG04", "IVG07", "IVG08", "IMC83", "IMC11"};

// Positions matter here: the constructor turns an index of this list into a slot, and the three
// entries from kFirstText on are display texts that go to m_pulseTexts instead of m_primary.
const char* const kPrimaryMembers[] = {
    "PrimaryVoltage", "VoltageRatio", "PrimaryCurrent", "CurrentRatio", "MaximumCurrentVelmont", "MaxPrimaryPower",
    "MeasurementScaler", "SecondaryVoltage", "SecondaryCurrent", "VoltageRatioLORNE", "CurrentRatioLORNE",
    "TotalRatio", "SquaredCurrentPulses", "SquaredVoltagePulses", "PrimarySquaredCurrentPulses",
    "PrimarySquaredVoltagePulses", "PrimaryPulseNumber", "CurrentStartLimit", "PrimaryPulseNumberDisp",
    "PrimarySquaredCurrentPulsesDisp", "PrimarySquaredVoltagePulsesDisp", "PrimaryPulseNumberDispScaler",
    "PrimarySquaredCurrentPulsesDispScaler", "PrimarySquaredVoltagePulsesDispScaler", "MissingVoltageThreshold",
    "MissingCurrentThreshold", "ABTMissingVoltageThreshold", "ABTMissingVoltageClearThreshold",
};
constexpr int kFirstText = 18;

// In the order of the Configuration enum, since the constructor stores each resolved part under
// its index here.
const char* const kConfigurationMembers[] = {"ActivePulseNbr", "NominalVoltage", "NetworkType", "AdditionalPowerType",
                                             "ThresholdVoltageDetection"};

// Half away from zero into what a part holds; a value that is not finite
// gives 0 and nothing wraps.
std::int64_t rounded(double value)
{
    if (!std::isfinite(value))
        return 0;
    // Just under 2^63, about 9.223e18, so the clamped value always fits and the conversion to an
    // integer stays defined.
    constexpr double kLargest = 9.2e18;
    return static_cast<std::int64_t>(std::llround(std::clamp(value, -kLargest, kLargest)));
}

// Cuts toward zero, so 12.99 gives 12 and -12.99 gives -12, with the same handling of huge and
// non-finite input as rounded.
std::int64_t truncated(double value)
{
    if (!std::isfinite(value))
        return 0;
    constexpr double kLargest = 9.2e18;
    return static_cast<std::int64_t>(std::clamp(value, -kLargest, kLargest));
}

// Reads a part that may be unresolved; a null pointer counts as 0.
std::int64_t valueOf(const MorivaNumValue* part)
{
    return part ? part->getValue64() : 0;
}

// The maximum current as a multiple of the primary current. An unknown code gives 0, which makes
// the maximum current and the power derived from it 0 as well.
double maximumCurrentFactor(std::int64_t code)
{
    switch (code) {
    case 1: case 4: case 5: return 1.2;
    case 2: case 6: return 1.5;
    case 3: case 7: return 2.0;
    default: return 0;
    }
}

// The same grouping of codes as maximumCurrentFactor, as a percentage for the printout; the two
// must change together. An unknown code prints as an empty text.
const char* maximumCurrentText(const CString& code)
{
    if (code == "1" || code == "4" || code == "5")
        return "120%";
    if (code == "2" || code == "6")
        return "150%";
    if (code == "3" || code == "7")
        return "200%";
    return "";
}

// Builds "object.member.0" for each member and keeps their order, which the callers rely on when
// they map results back by index.
std::vector<CString> paths(const CString& object, const char* const* members, size_t count)
{
    std::vector<CString> list;
    for (size_t i = 0; i < count; ++i)
        list.push_back(object + "." + members[i] + ".0");
    return list;
}

} // namespace

using measurementParts::setIfChanged;

// Resolves the parts, brings the derived values up to date and only then attaches to the
// configuration parts. Without a ModelInfo every part pointer stays null, and the update methods
// return at once.
PrimaryValuesQJModel::PrimaryValuesQJModel(const ModelInfo& references, const CString& specification)
    : Res2ndGenModel(references, specification, false)
{
    addGroupSpec(&m_codes);
    addGroupSpec(&m_voltages);
    addGroupSpec(&m_steps);
    const ModelInfo* info = getModelInfo();
    if (!info)
        return;
    // One name per role, by the index in kRoles. When several objects match a role the first one
    // is kept, and a role without an object keeps an empty name, which skips its block below.
    CString names[std::size(kRoles)];
    for (int i = 0; i < info->getObjectCount(); ++i) {
        const CString name = measurementParts::objectName(info, i);
        for (size_t r = 0; r < std::size(kRoles); ++r) {
            if (name.Find(kRoles[r]) >= 0) {
                if (names[r].IsEmpty())
                    names[r] = name;
                break;
            }
        }
    }
    DeviceDescriptionBase* description = info->getDeviceDescription();
    if (!names[0].IsEmpty()) {
        const std::vector<MorivaPart*> parts =
            measurementParts::resolveAll(description, paths(names[0], kPrimaryMembers, std::size(kPrimaryMembers)));
        // All or nothing: one part of the wrong type clears both arrays. Later code therefore
        // tests PrimaryVoltage alone and may then use the pulse texts without a null check of
        // their own.
        bool complete = !parts.empty();
        for (size_t i = 0; complete && i < parts.size(); ++i) {
            if (static_cast<int>(i) >= kFirstText && static_cast<int>(i) < kFirstText + 3) {
                m_pulseTexts[i - kFirstText] = dynamic_cast<MorivaVisibleString*>(parts[i]);
                complete = m_pulseTexts[i - kFirstText] != nullptr;
            } else {
                const size_t slot = static_cast<int>(i) < kFirstText ? i : i - 3;
                m_primary[slot] = dynamic_cast<MorivaNumValue*>(parts[i]);
                complete = m_primary[slot] != nullptr;
            }
        }
        if (!complete) {
            m_primary.fill(nullptr);
            m_pulseTexts.fill(nullptr);
        }
        // The copy of the secondary current is optional: a list element.
        m_primary[SecondaryCurrentCopy] = timeParts::resolveNumber(description, names[0] + ".Num.0.0");
    }
    if (!names[1].IsEmpty()) {
        const std::vector<MorivaPart*> parts = measurementParts::resolveAll(
            description, paths(names[1], kConfigurationMembers, std::size(kConfigurationMembers)));
        // A part that is not numeric becomes null here and leaves its neighbours in place; valueOf
        // then reads it as 0.
        for (size_t i = 0; i < parts.size(); ++i)
            m_configuration[i] = dynamic_cast<MorivaNumValue*>(parts[i]);
        m_userConfiguration = timeParts::resolveText(description, names[1] + ".UserConfiguration.0");
    }
    if (!names[3].IsEmpty() && !names[4].IsEmpty() && !names[5].IsEmpty()) {
        std::vector<CString> formatPaths;
        // The names from index 2 on follow the Format enum, and each format takes three
        // consecutive slots. VoltageFormat, number 2, thus fills slots 6, 7 and 8.
        for (int f = 0; f < kFormatCount; ++f)
            for (const char* member : {"PrePointDigits", "PostPointDigits", "UnitScaler"})
                formatPaths.push_back(names[2 + f] + "." + member + ".0");
        const std::vector<MorivaPart*> parts = measurementParts::resolveAll(description, formatPaths);
        for (size_t i = 0; i < parts.size(); ++i)
            m_formats[i] = dynamic_cast<MorivaNumValue*>(parts[i]);
    }
    if (!names[6].IsEmpty()) {
        m_abtThreshold = timeParts::resolveNumber(description, names[6] + ".Threshold.0");
        m_abtClearThreshold = timeParts::resolveNumber(description, names[6] + ".ClearThreshold.0");
    }
    if (!names[7].IsEmpty()) {
        m_threshold = timeParts::resolveNumber(description, names[7] + ".Threshold.0");
        m_clearThreshold = timeParts::resolveNumber(description, names[7] + ".ClearThreshold.0");
    }
    // updateWithHint compares its source with these pointers to decide what to recalculate.
    for (MorivaNumValue* part : {m_abtThreshold, m_abtClearThreshold, m_threshold, m_clearThreshold})
        if (part)
            addWatchedSubject(part, true);

    // The pulse values have to be written before the display texts are built from them.
    updateDerivedValues();
    updatePulseDisplayTexts();
    watchMeterConfiguration(1);
    for (MorivaPart* part : {static_cast<MorivaPart*>(m_configuration[NetworkType]),
                             static_cast<MorivaPart*>(m_configuration[AdditionalPowerType]),
                             static_cast<MorivaPart*>(m_configuration[ThresholdDetection]),
                             static_cast<MorivaPart*>(m_userConfiguration)})
        if (part)
            part->attach(this, static_cast<InterThreadNotifyPost*>(nullptr));
    // Only a stored threshold of 0 is filled in on loading; one that already has a value is kept
    // until an input changes.
    if (m_primary[MissingCurrentThreshold] && primary(MissingCurrentThreshold) == 0)
        updateMissingCurrentThreshold();
    if (m_primary[MissingVoltageThreshold] && primary(MissingVoltageThreshold) == 0)
        updateMissingVoltageThresholds();
    getPrintShape().labelColumnCount = 1;
    getPrintShape().set(7, "0.42|0.35|0.23", true, CString());
}

PrimaryValuesQJModel::~PrimaryValuesQJModel() = default;

// An unresolved part reads as 0, just like a stored zero. Code that must tell the two apart tests
// the pointer.
std::int64_t PrimaryValuesQJModel::primary(Primary i) const
{
    return m_primary[i] ? m_primary[i]->getValue64() : 0;
}

void PrimaryValuesQJModel::setPrimary(Primary i, std::int64_t value)
{
    setIfChanged(m_primary[i], value);
}

std::int64_t PrimaryValuesQJModel::getMeterConstantR2() const
{
    return valueOf(m_configuration[ActivePulseNumber]);
}

// Writes the two parts and calls none of the update methods itself, so pulse values, formats and
// thresholds are not recalculated here. The ratio is in 16.16 and is not checked against the
// voltages.
void PrimaryValuesQJModel::setVoltageTransformer(std::int64_t primaryVoltage, std::int64_t ratio)
{
    if (primaryVoltage >= 0)
        setPrimary(PrimaryVoltage, primaryVoltage);
    setPrimary(VoltageRatio, ratio);
}

void PrimaryValuesQJModel::setCurrentTransformer(std::int64_t primaryCurrent, std::int64_t ratio)
{
    if (primaryCurrent >= 0)
        setPrimary(PrimaryCurrent, primaryCurrent);
    setPrimary(CurrentRatio, ratio);
}

bool PrimaryValuesQJModel::h03To89() const
{
    const DD_Helper* helper = getDDHelper();
    return helper && helper->versions().isVersionH03To89();
}

// Joins the fields in the order of kFieldParts, the same order applyValueString reads. A 20000 V
// to 100 V transformer starts with 20000, 10000 and 13107200. The text is empty when the primary
// parts did not resolve.
CString PrimaryValuesQJModel::getValueString() const
{
    if (!m_primary[PrimaryVoltage])
        return CString();
    std::vector<CString> fields;
    for (Primary i : kFieldParts)
        fields.push_back(int64ToString(primary(i)));
    return valueText::join(fields);
}

// The secondary voltage is phase to phase. A purely three-wire network uses it as it is; any other
// network, and a missing helper, gets the phase voltage, so 10000 (100 V) becomes 10000 / 1.732 =
// 5774 after rounding.
void PrimaryValuesQJModel::writeNominalVoltage()
{
    const DD_Helper* helper = getDDHelper();
    const std::int64_t secondary = primary(SecondaryVoltage);
    const bool threeWire = helper && helper->network().isThreeWire() && !helper->network().isFourWire();
    setIfChanged(m_configuration[NominalVoltage],
                 threeWire ? secondary : rounded(static_cast<double>(secondary) / kSqrt3));
}

namespace {

// The parts of the value text's fields in order, and the fields' names.
constexpr const char* kFieldNames[] = {"U1", "U2", "U1/U2", "I1", "I2", "I1/I2", "Imax"};

} // namespace

// Gives the first refusal, prefixed with the field's name, or an empty text. Empty does not by
// itself mean the text can be applied: a wrong field count and unresolved parts also give it, so
// applyValueString tests those two cases itself.
CString PrimaryValuesQJModel::refusalOfTyped(const CString& text) const
{
    const std::vector<CString> fields = valueText::split(text);
    if (fields.size() != 7 || !m_primary[PrimaryVoltage])
        return CString();
    for (size_t i = 0; i < fields.size(); ++i)
        if (const MorivaNumValue* part = m_primary[kFieldParts[i]])
            if (const CString refusal = numberEntry::refusal(fields[i], part->numberRange()); !refusal.IsEmpty())
                return CString(kFieldNames[i]) + ": " + refusal;
    return CString();
}

// The base class's follow-up is left out after a refused text, because nothing was written then.
void PrimaryValuesQJModel::afterValueStringApplied()
{
    if (!m_refused)
        Res2ndGenModel::afterValueStringApplied();
}

// All fields are checked before the first one is written, so a refused text cannot leave the parts
// half changed.
void PrimaryValuesQJModel::applyValueString(const CString& text)
{
    const std::vector<CString> fields = valueText::split(text);
    if (fields.size() != 7 || !m_primary[PrimaryVoltage])
        return;
    // Each field is a whole number its part holds, never one cut to it.
    m_refused = !refusalOfTyped(text).IsEmpty();
    if (m_refused)
        return;
    for (size_t i = 0; i < fields.size(); ++i)
        if (MorivaNumValue* part = m_primary[kFieldParts[i]])
            part->setValue64(numberEntry::read(fields[i], part->numberRange()).value_or(0));
    // The nominal voltage comes first because the voltage thresholds may be taken from it, and the
    // display texts come last because they are built from the pulse values that
    // updateDerivedValues writes.
    writeNominalVoltage();
    updateMissingVoltageThresholds();
    updateMissingCurrentThreshold();
    updateDerivedValues();
    updatePulseDisplayTexts();
}

// The unit scaler counts steps of 1000: digits 2 and 2 with scaler 1 show 20000 V as 20.00 kV.
void PrimaryValuesQJModel::setFormat(Format format, int pre, int post, int unitScaler)
{
    const size_t first = static_cast<size_t>(format) * 3;
    setIfChanged(m_formats[first], pre);
    setIfChanged(m_formats[first + 1], post);
    setIfChanged(m_formats[first + 2], unitScaler);
}

// Recalculates formats, pulse constants, ratios and the start limit from the stored inputs. The
// order inside counts: the pulse number is read back for the primary pulse value, and the current
// format for the start limit.
void PrimaryValuesQJModel::updateDerivedValues()
{
    if (!m_primary[PrimaryVoltage])
        return;
    const std::int64_t code = primary(MaximumCurrentCode);
    const std::int64_t ip = primary(PrimaryCurrent);
    const std::int64_t vp = primary(PrimaryVoltage);
    // Each product is cut to a whole number before the next step. With 100 A, code 1 and 20000 V
    // the maximum current is 120 A, the product 2400000, and the three-phase power about 4.16
    // million.
    const std::int64_t current = truncated(static_cast<double>(ip) * maximumCurrentFactor(code));
    const auto product = static_cast<double>(truncated(static_cast<double>(current) * static_cast<double>(vp)));
    const std::int64_t power = truncated(product * 1.732);

    // The voltage is in whole volts and the decimals shrink as it grows; from 5000 V on the
    // display changes to kilovolts. 20000 V falls under the 50000 bound and gets two digits, two
    // decimals and scaler 1.
    if (vp < 50)
        setFormat(VoltageFormat, 2, 2, 0);
    else if (vp < 500)
        setFormat(VoltageFormat, 3, 1, 0);
    else if (vp < 5000)
        setFormat(VoltageFormat, 4, 0, 0);
    else if (vp < 50000)
        setFormat(VoltageFormat, 2, 2, 1);
    else if (vp <= 800000)
        setFormat(VoltageFormat, 3, 1, 1);
    else
        setFormat(VoltageFormat, 4, 1, 1);

    // Chosen from the maximum current, not the primary current, so an overload still fits: 100 A
    // with code 1 is judged as 120 A and gets three digits and one decimal.
    if (current < 10)
        setFormat(CurrentFormat, 1, 3, 0);
    else if (current < 100)
        setFormat(CurrentFormat, 2, 2, 0);
    else if (current < 1000)
        setFormat(CurrentFormat, 3, 1, 0);
    else if (current < 10000)
        setFormat(CurrentFormat, 4, 0, 0);
    else
        setFormat(CurrentFormat, 2, 2, 1);

    setFormat(CurrentRatioFormat, code == 7 ? 2 : 1, code == 7 ? 2 : 3, 0);

    static constexpr int kPowerRows[][3] = {{1, 3, 1}, {2, 1, 1}, {3, 1, 1}, {1, 3, 2},
                                            {2, 2, 2}, {3, 1, 2}, {4, 0, 2}};
    // The bound starts at 10000 and grows tenfold with each row. A power of about 4.16 million
    // passes 10^4, 10^5 and 10^6 and stops at row 3, one digit and three decimals in mega units.
    // The test row < 6 keeps anything larger on the last row.
    int row = 0;
    for (std::int64_t bound = 10000; row < 6 && power >= bound; bound *= 10)
        ++row;
    setFormat(PowerFormat, kPowerRows[row][0], kPowerRows[row][1], kPowerRows[row][2]);

    const std::int64_t us = primary(SecondaryVoltage);
    // The limits are 132 V and 230 V in hundredths. Each higher voltage column halves the pulse
    // constant.
    const int column = us <= 13200 ? 0 : us <= 23000 ? 1 : 2;
    static constexpr std::int64_t kPulses[][3] = {
        {100000, 50000, 25000}, {50000, 25000, 12500}, {20000, 10000, 5000}, {10000, 5000, 2500}};
    // Codes share rows in pairs up to 6 and code 7 has its own. Anything up to 2 takes the first
    // row, and a code above 7 has no row and writes 0. Code 5 at 100 V gives 20000.
    const int pulseRow = code <= 2 ? 0 : code <= 4 ? 1 : code <= 6 ? 2 : code == 7 ? 3 : -1;
    setIfChanged(m_configuration[ActivePulseNumber], pulseRow < 0 ? 0 : kPulses[pulseRow][column]);

    // A zero voltage or current on either side has no ratio: what follows
    // from the ratios stays as it was (and the model is invalid).
    const std::int64_t is = primary(SecondaryCurrent);
    // The factor 100 evens out the hundredths of the secondary side: 20000 * 100 / 10000 = 200,
    // and 100 A to 5 A gives 100 * 100 / 500 = 20.
    const double ru = us != 0 ? static_cast<double>(vp) * 100 / static_cast<double>(us) : 0;
    const double ri = is != 0 ? static_cast<double>(ip) * 100 / static_cast<double>(is) : 0;
    if (ru > 0 && ri > 0) {
        setPrimary(VoltageRatioWhole, truncated(ru));
        setPrimary(CurrentRatioWhole, truncated(ri));
        // Formed from the uncut ratios, so it can exceed the product of the two whole ratios: 1.5
        // and 1.5 are stored as 1 and 1, but the total is 2.
        setPrimary(TotalRatio, truncated(ri * ru));
        const auto pulses = static_cast<double>(valueOf(m_configuration[ActivePulseNumber]));
        // Stored in ten-thousandths, the unit pulseDisplayText expects. A constant of 100000 with
        // ratios 200 and 20 gives 25 on the primary side, stored as 250000.
        setPrimary(PrimaryPulseNumber, rounded(pulses / ru / ri * 10000));
        const std::int64_t squaredVoltage = us < 15000 ? 2000000000 : us < 38000 ? 500000000 : 125000000;
        setPrimary(SquaredVoltagePulses, squaredVoltage);
        // A squared quantity scales with the square of its ratio: 2000000000 / (200 * 200) * 10000
        // = 500000000.
        setPrimary(PrimarySquaredVoltagePulses, rounded(static_cast<double>(squaredVoltage) / (ru * ru) * 10000));
        const std::int64_t squaredCurrent = code == 1 || code == 2 ? 7200000
                                            : code == 3 || code == 4 ? 1800000
                                            : code == 5 || code == 6 ? 288000
                                            : code == 7              ? 72000
                                                                     : 1000;
        setPrimary(SquaredCurrentPulses, squaredCurrent);
        setPrimary(PrimarySquaredCurrentPulses, rounded(static_cast<double>(squaredCurrent) / (ri * ri) * 10000));
    }

    const DD_Helper* helper = getDDHelper();
    std::int64_t limit = 0;
    if (helper && helper->versions().isVersionH01Plus()) {
        // One percent of the secondary current, in thousandths of an ampere: 500 (5 A) gives 50.
        limit = rounded(1000.0 * 0.01 * static_cast<double>(is) / 100);
    } else {
        // Uses the decimals that setFormat stored for the current above, so this must follow the
        // format step. 400 A with code 1 has one decimal: 10 * 0.05 * 0.01 * 400 = 2, which reads
        // as 0.2 A. The clamp bounds the power of ten whatever the part holds.
        const std::int64_t digits = std::clamp<std::int64_t>(valueOf(m_formats[CurrentFormat * 3 + 1]), 0, 9);
        const double f = code == 3 || code == 7 ? 0.1 : 0.05;
        limit = rounded(std::pow(10.0, static_cast<double>(digits)) * f * 0.01 * static_cast<double>(ip));
    }
    // Small currents can round to 0; the stored limit is then raised to 1.
    setPrimary(CurrentStartLimit, limit == 0 ? 1 : limit);
    setPrimary(SecondaryCurrentCopy, is == 500 ? 1500 : is);
}

// Fits a value in ten-thousandths into eight digits. 1234567890123 is 123456789.0123, too long, so
// it is divided by 1000 twice and ends as " 123.4567" with 9 added to the scaler. The first pass
// already adds 3, even when nothing is divided.
CString PrimaryValuesQJModel::pulseDisplayText(std::uint64_t value, int& scaler)
{
    // Each pass divides by 1000, so a 64-bit value needs at most seven.
    for (;;) {
        scaler += 3;
        CString text;
        text.Format("%.4f", static_cast<double>(value) / 10000);
        const int point = text.Find('.');
        CString whole = text.Left(point);
        CString fraction = text.Mid(point + 1);
        // Trailing zeros do not count as digits, so a value is only divided when digits that
        // matter would not fit.
        while (!fraction.IsEmpty() && fraction[fraction.GetLength() - 1] == '0')
            fraction = fraction.Left(fraction.GetLength() - 1);
        const int digits = whole.GetLength() + fraction.GetLength();
        if (digits == 8)
            return fraction.IsEmpty() ? whole : whole + "." + fraction;
        if (digits < 8) {
            // Four decimals, or fewer when the whole part is longer than four digits; spaces in
            // front then fill up to eight places. 250000 becomes "  25.0000", and 500000000
            // becomes "50000.000".
            const int fractionDigits = whole.GetLength() > 4 ? 8 - whole.GetLength() : 4;
            while (fraction.GetLength() < fractionDigits)
                fraction += "0";
            while (whole.GetLength() + fraction.GetLength() < 8)
                whole = " " + whole;
            return whole + "." + fraction;
        }
        // An integer division: the last three digits are dropped, not rounded.
        value /= 1000;
    }
}

void PrimaryValuesQJModel::updatePulseDisplayTexts()
{
    if (!m_primary[PrimaryVoltage])
        return;
    const struct {
        Primary value;
        Primary scaler;
        MorivaVisibleString* text;
    } pairs[] = {
        {PrimarySquaredCurrentPulses, SquaredCurrentScaler, m_pulseTexts[1]},
        {PrimarySquaredVoltagePulses, SquaredVoltageScaler, m_pulseTexts[2]},
        {PrimaryPulseNumber, PulseNumberScaler, m_pulseTexts[0]},
    };
    for (const auto& pair : pairs) {
        // Starts at 0 for each pair, because pulseDisplayText adds to what it is given.
        int scaler = 0;
        const CString text = pulseDisplayText(static_cast<std::uint64_t>(primary(pair.value)), scaler);
        setPrimary(pair.scaler, scaler);
        if (pair.text->getValue() != text)
            pair.text->setValue(text);
    }
}

// Recalculates the thresholds at 45 percent of the voltage unless a configured value replaces
// them. Which voltage and which unit are used depends on the device version.
void PrimaryValuesQJModel::updateMissingVoltageThresholds()
{
    const DD_Helper* helper = getDDHelper();
    if (!helper || !m_primary[PrimaryVoltage])
        return;
    if (helper->versions().isVersionH01Plus()) {
        // Turns hundredths of a volt into tenths. A nominal voltage of 5774 becomes 577.4, and 45
        // percent of it is stored as 260, or 26.0 V.
        const double v = static_cast<double>(valueOf(m_configuration[NominalVoltage])) / 100 * 10;
        const MorivaNumValue* detection = m_configuration[ThresholdDetection];
        const bool detected = detection && detection->getValue64() != 0;
        if (helper->versions().isVersionH03To89() && detected && m_threshold && m_clearThreshold) {
            const std::int64_t t = m_threshold->getValue64();
            // A configured threshold of 0 ends the update here and leaves all the stored
            // thresholds as they were.
            if (t == 0)
                return;
            setPrimary(MissingVoltageThreshold, t);
        } else {
            setPrimary(MissingVoltageThreshold, rounded(v * 45 / 100));
        }
        if (helper->versions().isVersionH03To89() && helper->configuration().isConfigClass7()) {
            setPrimary(AbtMissingVoltageThreshold, valueOf(m_abtThreshold));
            setPrimary(AbtMissingVoltageClearThreshold, valueOf(m_abtClearThreshold));
        } else {
            const std::int64_t h = rounded(v * 45 / 100);
            setPrimary(AbtMissingVoltageThreshold, h);
            setPrimary(AbtMissingVoltageClearThreshold, rounded(static_cast<double>(h) * 1.1));
        }
        return;
    }
    // Here the threshold refers to the primary side; a four-wire network measures against neutral,
    // hence the division by the root of three.
    double e = static_cast<double>(primary(PrimaryVoltage));
    if (helper->network().isFourWire())
        e /= kSqrt3;
    const MorivaNumValue* post = m_formats[VoltageFormat * 3 + 1];
    const MorivaNumValue* unit = m_formats[VoltageFormat * 3 + 2];
    if (post && unit) {
        const auto p = static_cast<double>(std::clamp<std::int64_t>(post->getValue64(), 0, 9));
        const auto u = static_cast<double>(std::clamp<std::int64_t>(unit->getValue64(), 0, 3));
        // Expressed in the last displayed digit of the voltage format. 20000 V without the
        // division, shown as 20.00 kV, gives 100 * 20000 * 45 / (1000 * 100) = 900, which reads as
        // 9.00 kV.
        setPrimary(MissingVoltageThreshold, rounded(std::pow(10.0, p) * e * 45 / (std::pow(1000.0, u) * 100)));
    }
}

void PrimaryValuesQJModel::updateMissingCurrentThreshold()
{
    const DD_Helper* helper = getDDHelper();
    if (!helper || !m_primary[PrimaryVoltage])
        return;
    if (helper->versions().isVersionH01Plus()) {
        // The percentage of the secondary current, stored in thousandths of an ampere: 500 (5 A)
        // gives 100 with 2 percent and 150 with 3.
        const double k = helper->versions().isVersionH03To89() ? 2 : 3;
        setPrimary(MissingCurrentThreshold,
                   rounded(static_cast<double>(primary(SecondaryCurrent)) / 100 * 1000 * k / 100));
        return;
    }
    const MorivaNumValue* post = m_formats[CurrentFormat * 3 + 1];
    const MorivaNumValue* unit = m_formats[CurrentFormat * 3 + 2];
    if (post && unit) {
        const auto p = static_cast<double>(std::clamp<std::int64_t>(post->getValue64(), 0, 9));
        const auto u = static_cast<double>(std::clamp<std::int64_t>(unit->getValue64(), 0, 3));
        const double current = static_cast<double>(primary(PrimaryCurrent));
        // Three percent of the primary current in the last displayed digit of the current format:
        // 400 A with one decimal gives 10 * 400 * 3 / 100 = 120, or 12.0 A.
        setPrimary(MissingCurrentThreshold, rounded(std::pow(10.0, p) * current * 3 / (std::pow(1000.0, u) * 100)));
    }
}

// Recalculates only what depends on the source that changed. m_updating stops the writes made here
// from starting another round if they are reported back; the base class still receives each
// notification, nested ones included.
void PrimaryValuesQJModel::updateWithHint(AdvSubject* source, const Hint* hint)
{
    if (!m_updating && m_primary[PrimaryVoltage]) {
        m_updating = true;
        const DD_Helper* helper = getDDHelper();
        // The nominal voltage depends on the wiring and feeds the thresholds, so it is rewritten
        // before them.
        if (source == m_configuration[NetworkType]) {
            writeNominalVoltage();
            updateMissingVoltageThresholds();
        } else if (source == m_configuration[ThresholdDetection] || source == m_threshold ||
                   source == m_clearThreshold) {
            updateMissingVoltageThresholds();
        } else if (source == m_configuration[AdditionalPowerType]) {
            if (m_configuration[AdditionalPowerType]->getValue64() == 2) {
                // Primary and secondary are made equal with a ratio of one. The division converts
                // hundredths to whole volts and drops the rest: 10000 becomes 100.
                setPrimary(PrimaryVoltage, primary(SecondaryVoltage) / 100);
                setPrimary(VoltageRatio, kUnitRatio);
            }
        } else {
            // This applies to any source not handled above: such a device is kept without
            // transformers, its primary values following the secondary ones.
            if (helper && helper->versions().isVersionH03To89() && helper->configuration().isConfigClass7()) {
                setPrimary(PrimaryVoltage, primary(SecondaryVoltage) / 100);
                setPrimary(VoltageRatio, kUnitRatio);
                setPrimary(PrimaryCurrent, primary(SecondaryCurrent) / 100);
                setPrimary(CurrentRatio, kUnitRatio);
            }
            if (source == m_userConfiguration || source == m_abtThreshold || source == m_abtClearThreshold)
                updateMissingVoltageThresholds();
        }
        m_updating = false;
    }
    Res2ndGenModel::updateWithHint(source, hint);
}

// Applies the model's own current text again, which rewrites the nominal voltage and all that
// follows from the stored values. It goes through the same field check as typed text.
void PrimaryValuesQJModel::onPrepare(bool flag)
{
    if (flag && h03To89())
        applyValueString(getValueString());
}

// With primary values the secondary voltage must lie between 90 V and 230 V. Otherwise the device
// counts as directly connected: 380 V to 420 V, a ratio of one and an equal primary voltage, so
// 40000 requires 400. A secondary current of 0 is invalid in both cases, since no ratio exists.
bool PrimaryValuesQJModel::isValid() const
{
    const DD_Helper* helper = getDDHelper();
    if (!helper || !m_primary[PrimaryVoltage])
        return false;
    const std::int64_t us = primary(SecondaryVoltage);
    if (primary(SecondaryCurrent) == 0)
        return false;
    if (helper->hasPrimaryValues())
        return us >= 9000 && us <= 23000;
    return us >= 38000 && us <= 42000 && primary(PrimaryVoltage) == us / 100 && primary(VoltageRatio) == kUnitRatio;
}

CString PrimaryValuesQJModel::printText() const
{
    CString text = getOneLineText() + "\n";
    const std::vector<CString> fields = valueText::split(getValueString());
    if (fields.size() != 7)
        return text + "\n";
    const DD_Helper* helper = getDDHelper();
    const CString phase = getResourceText(kPhaseToPhaseId);
    const auto number = [](const CString& field) { return static_cast<double>(stringToInt64(field)); };
    // A zero divisor prints as 0, so an incomplete set of values still gives a full printout.
    const auto quotient = [](double a, double b) { return b != 0 ? a / b : 0.0; };
    const double u2 = number(fields[1]) / 100;
    // The ratio is worked out again from the two voltages instead of decoding the 16.16 field:
    // 20000 / 10000 * 100 = 200.
    const double ru = quotient(number(fields[0]), number(fields[1])) * 100;
    const bool single = helper && helper->network().getNetworkType(false) == "C";
    text += "\tU1 = " + CString(single ? "" : "3 x ") + fields[0] + " V " + phase + "\tU2 = " +
            CString(single ? "" : "3 x ") + measurementParts::fixed(u2, 2) + " V " + phase + "\tU1/U2 = " +
            measurementParts::fixed(ru, 3) + "\n";
    const double i2 = number(fields[4]) / 100;
    const double ri = quotient(number(fields[3]), number(fields[4])) * 100;
    text += "\tI1 = " + fields[3] + " A\tI2 = " + measurementParts::fixed(i2, 0) + " A\tI1/I2 = " +
            measurementParts::fixed(ri, 4) + "\n";
    text += "\t" + getResourceText(kSystemDataId);
    std::uint64_t nominal = 0;
    // Without a helper both the maximum and the nominal power print as 0, in kVA.
    const std::uint64_t power = helper ? helper->ratings().getMaxPrimaryPower(nominal) : 0;
    const bool mega = helper && helper->ratings().getDisplayResolutionIndex() >= 3;
    const auto powerText = [mega](std::uint64_t watts) {
        return mega ? measurementParts::fixed(static_cast<double>(watts) / 1000000, 3) + " MVA"
                    : measurementParts::fixed(static_cast<double>(watts) / 1000, 3) + " kVA";
    };
    text += "\tPmax = " + powerText(power) + "\tImax = " + maximumCurrentText(fields[6]) + "\n";
    text += "\t\tPn = " + powerText(nominal) + "\n";
    const double r2 = static_cast<double>(valueOf(m_configuration[ActivePulseNumber]));
    // The meter constant divided by the current ratio and then by the voltage ratio: 100000 / 20 /
    // 200 = 25, the same figure updateDerivedValues stores in ten-thousandths.
    const double r1 = quotient(quotient(r2, quotient(number(fields[3]), i2)), quotient(number(fields[0]), u2));
    text += "\t\tR1 = " + measurementParts::fixed(r1, 4) + " imp/kWh\tR2 = " + measurementParts::fixed(r2, 0) +
            " imp/kWh";
    return text;
}
